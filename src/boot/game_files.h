#pragma once
// Every per-user file the game keeps, by kind (and so by folder), with the copies it makes beside
// each. The composition root places them; "delete my data" and the privacy note go by this list.
#include "audio/clip_bank.h"
#include "platform/files/user_dirs.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/event_queue.h"
#include "platform/services/sqlite_preferences.h"

namespace ps {

inline constexpr UserFile kSettingsFile{FileKind::Config, "settings.json", "settings.json.*"};
inline constexpr UserFile kPreferencesFile{FileKind::Data, SqlitePreferences::kFileName,
                                           "preferences.db[-.]*"};
// Rows of the preference store that could not be read, copied out by key.
inline constexpr UserFile kUnreadableRows{FileKind::Data, "", "*.unreadable.*"};
inline constexpr UserFile kEventLogFile{FileKind::Data, EventLog::kFileName, "events.jsonl.*"};
inline constexpr UserFile kUploadCursorFile{FileKind::Data, EventQueue::kCursorFileName, "events.cursor.*"};
inline constexpr UserFile kInstallIdFile{FileKind::Data, "install_id", "install_id.*"};
inline constexpr UserFile kAttributionFile{FileKind::Data, AttributionSdk::kStateFileName,
                                           "attribution.json.*"};
inline constexpr UserFile kLogFile{FileKind::State, "powerspire.log", "powerspire.*log"};
inline constexpr UserFile kAudioCacheFile{FileKind::Cache, ClipBank::kCacheFileName, "audio_clips.cache.*"};
inline constexpr UserFile kRemoteConfigFile{FileKind::Cache, AnalyticsSdk::kCacheFileName,
                                            "remote_config.json.*"};

// Events still to be sent are data, not cache: losing them loses what the collector never got. The
// upload cursor and the install id go with them, and so do the attribution device id and its starts.
inline constexpr UserFile kGameFiles[] = {
    kSettingsFile,  kPreferencesFile, kUnreadableRows, kEventLogFile,   kUploadCursorFile,
    kInstallIdFile, kAttributionFile, kLogFile,        kAudioCacheFile, kRemoteConfigFile,
};

}  // namespace ps
