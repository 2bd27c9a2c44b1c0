// FirebaseManager's typed questions about the remote values, before and after the fetch.
#include <gtest/gtest.h>

#include <fstream>

#include "analytics/firebase_manager.h"
#include "analytics/tracking_fixture.h"
#include "support/real_wait.h"
#include "support/scoped_env.h"

using namespace ps;

namespace {

using Counts = std::map<std::string, int32_t>;

class RemoteValues : public ps::test::TrackingTest {
  protected:
    // Must run before Boot; a test that stops after Bind sees a manager that is not yet
    // initialised.
    FirebaseManager& Bind() {
        engine().container().BindInstance(analytics);
        return engine().container().BindComponentOnNewObject<FirebaseManager>();
    }
    /// Serves `values` from a file and runs the start-up chain to its end.
    FirebaseManager& Fetch(const nlohmann::json& values) {
        // The stream is closed when the statement ends, so the whole document is on disk before
        // the chain reads it.
        std::ofstream(dir / "remote.json") << values.dump();
        // Has to be set before the manager is bound and booted, or the chain would not find the
        // file.
        url.emplace("POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL", "file://" + (dir / "remote.json").string());
        FirebaseManager& remote = Bind();
        Boot();
        EXPECT_TRUE(ps::test::RunUntilReal(runner, [&] { return remote.configFetched; }));
        return remote;
    }
    // Held by the fixture so that the address outlasts Fetch; it stays empty in tests that only
    // bind.
    std::optional<ps::test::ScopedEnv> url;
};

TEST_F(RemoteValues, BeforeInitialisationTheGettersAnswerWithTheBuiltInValues) {
    FirebaseManager& remote = Bind();
    EXPECT_FALSE(remote.isInitialized);
    // Boot was never called, so these answers cannot come from a fetched document.
    EXPECT_FLOAT_EQ(remote.GetContinueAdInterval(), 30);
    EXPECT_FLOAT_EQ(remote.GetSwapAdInterval(), 30);
    EXPECT_FALSE(remote.CanForceUpdate());
    EXPECT_EQ(remote.GetItemsAdsRequired(), std::nullopt);
    EXPECT_EQ(remote.GetStoreLink().rfind("https://", 0), 0u) << remote.GetStoreLink();
}

TEST_F(RemoteValues, AnEmptyIntervalIsThirtyAndLargeLaunchNumbersAreHeldAt32Bits) {
    // An empty text falls back to 30 while 12.5 is kept; 1e12 exceeds 2147483647 and is held at
    // that limit instead of wrapping.
    FirebaseManager& remote =
        Fetch({{"continue_interval", ""}, {"swap_interval", 12.5}, {"app_open_ads_from_session", 1e12}});
    EXPECT_FLOAT_EQ(remote.GetContinueAdInterval(), 30);
    EXPECT_FLOAT_EQ(remote.GetSwapAdInterval(), 12.5f);
    EXPECT_EQ(remote.GetAppOpenFromSession(), INT32_MAX);
}

// In counts, none means the text was no object, while an empty map means an object without usable
// members.
struct ItemsCase {
    const char* text;
    std::optional<Counts> counts;
};

class ItemsAdsRequired : public RemoteValues, public ::testing::WithParamInterface<ItemsCase> {};

// A value that is not an object gives none; members that are not whole 32-bit counts are left out.
TEST_P(ItemsAdsRequired, ReadsEachMembersTextAsACount) {
    EXPECT_EQ(Fetch({{"items_ads_required", GetParam().text}}).GetItemsAdsRequired(), GetParam().counts)
        << GetParam().text;
}

// The text "5" counts as 5, but 1.5, true, "x", null and 99999999999, which is beyond 32 bits, are
// dropped one by one, leaving only a. An empty object still gives an empty map, not none.
INSTANTIATE_TEST_SUITE_P(
    Values, ItemsAdsRequired,
    ::testing::Values(ItemsCase{R"({"skin_a":2,"skin_b":"5"})", Counts{{"skin_a", 2}, {"skin_b", 5}}},
                      ItemsCase{R"({"a":2,"b":1.5,"c":true,"d":"x","e":99999999999,"f":null})",
                                Counts{{"a", 2}}},
                      ItemsCase{"{}", Counts{}}, ItemsCase{"[1,2]", std::nullopt},
                      ItemsCase{"{not json", std::nullopt}, ItemsCase{"", std::nullopt}));

}  // namespace
