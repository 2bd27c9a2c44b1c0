#pragma once
// What the game keeps about its player for analytics and attribution, and the one place that turns
// it on, off or away: the event log (the upload queue with it), the install id, the attribution
// device id, the cached remote configuration and the preference keys the game names (the campaign
// facts, the session counter). Recording starts switched off; Allow(true) switches it on, making
// the install id the first time. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class AnalyticsSdk;
class AttributionSdk;
class EventLog;
class EventUploader;
class PreferenceStore;

class PersonalData {
  public:
    /// Everything given must outlive this. `installIdFile` is where the install id is kept;
    /// `preferenceKeys` are the keys Erase removes from `preferences`.
    PersonalData(EventLog& events, EventUploader& uploads, AnalyticsSdk& analytics,
                 AttributionSdk& attribution, PreferenceStore& preferences,
                 std::filesystem::path installIdFile, std::vector<std::string> preferenceKeys);
    PersonalData(const PersonalData&) = delete;
    PersonalData& operator=(const PersonalData&) = delete;

    /// Recording and uploads on (the install id read or made then) or off. After Erase recording
    /// stays off for the rest of the run, whatever is allowed.
    void Allow(bool on);
    bool Recording() const;

    /// Removes it all: recording stops, the queue is let go, then the event log's files, the upload
    /// cursor, the install id, the attribution id, the configuration cache and the named preference
    /// keys go. The player's progress is not touched. Returns what could not be removed (each named),
    /// or empty.
    std::string Erase();
    /// Whether Erase ran in this run.
    bool Erased() const { return erased; }

  private:
    EventLog& events;
    EventUploader& uploads;
    AnalyticsSdk& analytics;
    AttributionSdk& attribution;
    PreferenceStore& preferences;
    std::filesystem::path installIdFile;
    std::vector<std::string> preferenceKeys;
    bool identityMade = false;
    bool erased = false;
};

}  // namespace ps
