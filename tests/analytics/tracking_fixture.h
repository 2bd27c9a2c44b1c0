#pragma once
// A headless scene with the tracking fan-out, both adapters and both SDK stand-ins writing to one
// event log in a temporary data directory.
#include <fstream>
#include <memory>

#include "analytics/apps_flyer_manager.h"
#include "analytics/firebase_events.h"
#include "analytics/tracking_manager.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/event_lines.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace ps::test {

class TrackingTest : public HarnessTest {
  protected:
    TempDir dir;
    Settings settings;
    MemoryPreferences preferences;
    EventLog events{dir / EventLog::kFileName};
    WebRequests web{engine().mainThread()};
    AnalyticsSdk analytics{engine(), settings, events, web};
    AttributionSdk attribution{engine(), settings, events, dir / AttributionSdk::kStateFileName};

    /// The attribution device id of this install (the SDK reads it from its state file at its start).
    static constexpr const char* kDeviceId = "1700000000000-1234567890123456789";

    TrackingTest() {
        TrackingManager::session = 0;
        std::ofstream(dir / AttributionSdk::kStateFileName) << R"({"deviceId": ")" << kDeviceId << R"("})";
    }

    /// Binds the services and creates TrackingManager and AppsFlyerManager as the installer does,
    /// then runs the frames of their start-up.
    void Boot() {
        engine().container().BindInstance<PreferenceStore>(preferences);
        engine().container().BindInstance(settings);
        engine().container().BindInstance(attribution);
        tracking = &engine().container().BindComponentOnNewObject<TrackingManager>();
        appsFlyer = &engine().container().BindComponentOnNewObject<AppsFlyerManager>();
        Step(4);
    }
    /// The analytics senders as FirebaseManager joins them once its SDK is ready.
    FirebaseEvents& JoinAnalytics() {
        firebase = std::make_unique<FirebaseEvents>(analytics);
        firebase->Join(*tracking);
        return *firebase;
    }
    std::vector<nlohmann::ordered_json> Lines() const { return ReadEventLines(events.File()); }

    TrackingManager* tracking = nullptr;
    AppsFlyerManager* appsFlyer = nullptr;
    std::unique_ptr<FirebaseEvents> firebase;
};

}  // namespace ps::test
