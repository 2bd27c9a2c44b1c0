// The program's normal exit against a reachable server: answers still on their way when the last
// frame has run are waited for (within the grace period) and stored, so a headless run whose frames
// are far faster than the network ends in the same stored state every time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files/data_dir.h"
#include "platform/services/sqlite_preferences.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/services_process.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

constexpr const char* kExitToken = "ExitGraceToken000001";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OrderlyExit, AHeadlessRunWaitsForTheSlowAnswersAndStoresThemEveryTime) {
    ps::test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    ps::test::ScopedEnv noAds{"POWERSPIRE_ADS_FILL", "0"};
    ps::test::ScopedEnv token{"POWERSPIRE_CONVERSION_LOOKUP_TOKEN", kExitToken};
    // A first run makes the attribution device id, so the server can know this device.
    ASSERT_EQ(ps::test::RunProgram(
                  {"--headless", "--frames", "60", "--consent", "granted", "--data-dir", data.string()})
                  .exitCode,
              0);
    const std::string deviceId =
        nlohmann::json::parse(std::ifstream(data / "attribution.json")).at("deviceId").get<std::string>();
    std::ofstream(dir / "token") << kExitToken;
    std::ofstream(dir / "config.json") << R"({"banner_interval": 12})";
    std::ofstream(dir / "conversions.json")
        << nlohmann::json{{deviceId, {{"mediasource", "spire_ads"}}}}.dump();
    // Every answer takes 0.4 s: the 40 frames below are over long before.
    ps::test::ServicesProcess server(
        {"--config", (dir / "config.json").string(), "--document",
         "game_data=" + (ps::ResolveAssetsDir() / "catalog" / "levels.json").string(), "--conversions",
         (dir / "conversions.json").string(), "--token-file", (dir / "token").string(), "--delay", "0.4"});
    ps::test::ScopedEnv config{"POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL", server.ConfigUrl()};
    ps::test::ScopedEnv lookup{"POWERSPIRE_CONVERSION_LOOKUP_URL", server.address};

    const ps::test::ProgramRun run =
        ps::test::RunProgram({"--headless", "--frames", "40", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string log = ReadText(data / "powerspire.log");
    EXPECT_NE(log.find("Banner refresh time = 12"), std::string::npos) << "the remote value is used";
    EXPECT_NE(log.find("Exit: "), std::string::npos) << log;
    ps::SqlitePreferences stored(data);
    EXPECT_EQ(stored.GetString("appsflyerMediaSource"), "spire_ads") << "the lookup's answer is stored";
    EXPECT_TRUE(stored.HasKey("RemoteGameData")) << "the remote level document is stored";
}

}  // namespace
