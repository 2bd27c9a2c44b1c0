// The conversion-data lookup against powerspire-services over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "analytics/firebase_manager.h"
#include "analytics/tracking_fixture.h"
#include "platform/log/log.h"
#include "platform/services/device.h"
#include "support/real_wait.h"
#include "support/scoped_env.h"
#include "support/services_process.h"

using namespace ps;

namespace {

// The client gets this through the environment and the server through its token file; a lookup
// succeeds only when the two agree.
constexpr const char* kToken = "Tok3nTok3nTok3nTok3n";

class ConversionData : public ps::test::TrackingTest {
  protected:
    ps::test::ScopedEnv token{"POWERSPIRE_CONVERSION_LOOKUP_TOKEN", kToken};

    /// Writes the lookup table (this device's id mapped to `answer`) and starts the server.
    void Serve(const nlohmann::json& answer, const std::string& serverToken = kToken) {
        std::ofstream(dir / "conversions.json") << nlohmann::json{{kDeviceId, answer}}.dump();
        std::ofstream(dir / "token") << serverToken << "\n";
        server.emplace(std::vector<std::string>{"--conversions", (dir / "conversions.json").string(),
                                                "--token-file", (dir / "token").string()});
        lookupUrl.emplace("POWERSPIRE_CONVERSION_LOOKUP_URL", server->address);
    }
    /// Boots the analytics side as the installer does and runs until the lookup routine is done.
    void BootAndRun() {
        auto& c = engine().container();
        c.BindInstance<ps::PreferenceStore>(preferences);
        c.BindInstance(settings);
        c.BindInstance(web);
        c.BindInstance(analytics);
        c.BindInstance(attribution);
        firebase = &c.BindComponentOnNewObject<FirebaseManager>();
        tracking = &c.BindComponentOnNewObject<TrackingManager>();
        appsFlyer = &c.BindComponentOnNewObject<AppsFlyerManager>();
        // The routine's end: stored facts re-applied, or a lookup asked and no longer in flight (the
        // lookup is held as work of the exit's grace period from its request to its stored answer).
        ASSERT_TRUE(ps::test::RunUntilReal(runner, [&] {
            if (capture.Contains("Has data()")) return true;
            if (!capture.Contains("js=")) return false;
            const auto pending = engine().exitGrace().PendingNames();
            return std::find(pending.begin(), pending.end(), "the conversion lookup") == pending.end();
        }));
        Step(10);
    }
    std::optional<std::string> Property(const char* name) const { return analytics.UserProperty(name); }

    // Being a member, it records from before the boot; BootAndRun also reads it to find out when
    // the lookup has ended.
    ps::log::Capture capture;
    // Stays empty in tests that never call Serve, which therefore run without a server process.
    std::optional<ps::test::ServicesProcess> server;
    std::optional<ps::test::ScopedEnv> lookupUrl;
    FirebaseManager* firebase = nullptr;
};

TEST_F(ConversionData, AMarkedDeviceIsNotAskedAgainAndGetsOnlyItsStoredProperties) {
    // One stored fact is enough to mark the device; no server is started because no request may be
    // made.
    preferences.SetString("appsflyerCPI", "0.35");
    BootAndRun();
    EXPECT_TRUE(capture.Contains("Has data()"));
    EXPECT_FALSE(capture.Contains("js="));
    EXPECT_EQ(Property("target_cpi"), "0.35");
    EXPECT_EQ(Property("target_user"), "non-organic");
    EXPECT_EQ(Property("device_model"), ps::Device::DeviceModel());
    for (const char* other : {"target_media_source", "target_campaign_id", "target_site_id"})
        EXPECT_EQ(Property(other), std::nullopt) << other;
}

TEST_F(ConversionData, TheLookupSendsItsBodyAndStoresOnlyTheFactsThatAreNotBlank) {
    Serve({{"mediasource", "spire_ads"}, {"campaign", "  "}, {"afsiteid", "site-7"}, {"extra", "ignored"}});
    BootAndRun();
    EXPECT_TRUE(capture.Contains(
        "js={\"fromclient\":\"yes\",\"bundle_id\":\"com.powerspire.game\",\"appsflyer_id\":\"" +
        attribution.GetAppsFlyerId() + "\"}"));
    EXPECT_EQ(preferences.GetString("appsflyerMediaSource"), "spire_ads");
    EXPECT_EQ(preferences.GetString("appsflyerSiteID"), "site-7");
    // The campaign came as two spaces, which counts as blank, so no key is written at all; the CPI
    // was missing from the answer.
    EXPECT_FALSE(preferences.HasKey("appsflyerCampaignID"));
    EXPECT_FALSE(preferences.HasKey("appsflyerCPI"));
    EXPECT_EQ(Property("target_media_source"), "spire_ads");
    EXPECT_EQ(Property("target_campaign_id"), std::nullopt);
    EXPECT_EQ(Property("target_user"), "non-organic");
    // Written to the event log like every other call of the analytics service.
    bool logged = false;
    for (const auto& line : Lines())
        logged = logged ||
                 (line["name"] == "user_property" && line["params"]["property"]["value"] == "target_user");
    EXPECT_TRUE(logged);
    // The token is a secret: no line of the log shows it.
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
}

// The text in what also becomes the test's name, so it must stay unique after its other characters
// turn into underscores.
struct FailureCase {
    const char* what;
    nlohmann::json answer;
    std::string serverToken;
};

class ConversionFailure : public ConversionData, public ::testing::WithParamInterface<FailureCase> {};

// Answers that store nothing and mark nobody; the next launch asks again.
TEST_P(ConversionFailure, StoresNothingAndSetsNoCampaignProperty) {
    Serve(GetParam().answer, GetParam().serverToken);
    BootAndRun();
    // No key may be left behind, since a single stored fact would stop the next launch from
    // asking.
    for (const char* key : {"appsflyerMediaSource", "appsflyerCampaignID", "appsflyerSiteID", "appsflyerCPI"})
        EXPECT_FALSE(preferences.HasKey(key)) << key;
    for (const char* property :
         {"target_media_source", "target_campaign_id", "target_site_id", "target_cpi", "target_user"})
        EXPECT_EQ(Property(property), std::nullopt) << property;
    // The device model does not depend on the lookup, so its presence shows that the boot did run.
    EXPECT_EQ(Property("device_model"), ps::Device::DeviceModel());
}

// One bad member spoils the whole answer: with a numeric afcostvalue, the valid mediasource beside
// it is not stored either. The malformed and array cases are served as JSON strings holding that
// text.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConversionFailure,
    ::testing::Values(
        FailureCase{"na", "na", kToken}, FailureCase{"blank", "   ", kToken},
        FailureCase{"a number among the texts", {{"mediasource", "m"}, {"afcostvalue", 0.5}}, kToken},
        FailureCase{"not JSON", "{mediasource", kToken},
        FailureCase{"an array", nlohmann::json::array({"m"}).dump(), kToken},
        FailureCase{"a wrong token", {{"mediasource", "m"}}, "OtherTokenOtherToken"},
        FailureCase{"too large", {{"mediasource", "m"}, {"pad", std::string(100000, 'x')}}, kToken}),
    [](const auto& testCase) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, so "not JSON" becomes
        // "not_JSON". The cast matters because isalnum is undefined for negative char values.
        for (const char c : std::string(testCase.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(ConversionData, WithoutAServerTheErrorIsLoggedAndNothingIsStored) {
    // Relies on nothing listening on this local port, so that the request fails instead of being
    // answered.
    lookupUrl.emplace("POWERSPIRE_CONVERSION_LOOKUP_URL", "http://127.0.0.1:9");
    BootAndRun();
    EXPECT_TRUE(capture.Contains("Error====>"));
    EXPECT_FALSE(preferences.HasKey("appsflyerMediaSource"));
    EXPECT_EQ(Property("target_user"), std::nullopt);
}

}  // namespace
