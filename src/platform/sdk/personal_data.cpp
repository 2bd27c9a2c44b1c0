#include "platform/sdk/personal_data.h"

#include <system_error>

#include "platform/files/persistent_storage.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/event_uploader.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"

namespace ps {

PersonalData::PersonalData(EventLog& events_, EventUploader& uploads_, AnalyticsSdk& analytics_,
                           AttributionSdk& attribution_, PreferenceStore& preferences_,
                           std::filesystem::path installIdFile_, std::vector<std::string> preferenceKeys_)
    : events(events_),
      uploads(uploads_),
      analytics(analytics_),
      attribution(attribution_),
      preferences(preferences_),
      installIdFile(std::move(installIdFile_)),
      preferenceKeys(std::move(preferenceKeys_)) {}

void PersonalData::Allow(bool on) {
    if (on && erased) {
        log::Info("Privacy: the data was deleted in this run; recording starts again at the next start");
        return;
    }
    if (on && !identityMade) {
        events.SetIdentity(StartEventIdentity(installIdFile, Device::AppVersion()));
        identityMade = true;
    }
    events.SetEnabled(on);
}

bool PersonalData::Recording() const {
    return events.Enabled();
}

std::string PersonalData::Erase() {
    erased = true;
    events.SetEnabled(false);
    std::string problems;
    const auto note = [&problems](const std::string& problem) {
        if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
    };
    note(uploads.Forget());
    note(events.DeleteFiles());
    events.SetIdentity({});
    identityMade = false;
    std::error_code ec;
    std::filesystem::remove(installIdFile, ec);
    if (ec) note(installIdFile.filename().string() + ": " + ec.message());
    note(attribution.ForgetDevice());
    note(analytics.DeleteCache());
    for (const std::string& key : preferenceKeys) preferences.DeleteKey(key);
    if (!preferences.Save()) note("the preference store could not be saved");
    NoteStorageWritten();
    if (problems.empty())
        log::Info("Privacy: the player's analytics and attribution data is deleted");
    else
        log::Warning("Privacy: the player's data is deleted except: " + problems);
    return problems;
}

}  // namespace ps
