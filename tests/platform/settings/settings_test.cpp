#include "platform/settings/settings.h"

#include "platform/log/log.h"
#include "support/read_all.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace ps;

namespace fs = std::filesystem;
using ps::Settings;
using ps::SettingVisibility;
using ps::test::ReadAll;
using ps::test::ScopedEnv;
using ps::test::TempDir;

namespace {

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Settings, MissingFileIsCreatedWithRegisteredDefaultsPrettyAndStable) {
    TempDir a, b;
    {
        Settings settings(a / "settings.json");
        settings.RegisterDefault("remote.config_url", "http://127.0.0.1:8080/config.json");
        settings.RegisterDefault("ads.fill", 1.0);
        settings.RegisterDefault("ads.latency_ms", 250);
        settings.RegisterDefault("audio.enabled", true);
        EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
        EXPECT_EQ(settings.GetInt("ads.latency_ms"), 250);
        EXPECT_TRUE(settings.GetBool("audio.enabled"));
        EXPECT_EQ(settings.GetString("remote.config_url"), "http://127.0.0.1:8080/config.json");
        EXPECT_EQ(settings.GetString("not.registered", "fallback"), "fallback");
    }
    {
        Settings settings(b / "settings.json");  // the same keys in another order
        settings.RegisterDefault("audio.enabled", true);
        settings.RegisterDefault("ads.latency_ms", 250);
        settings.RegisterDefault("ads.fill", 1.0);
        settings.RegisterDefault("remote.config_url", "http://127.0.0.1:8080/config.json");
    }
    const std::string text = ReadAll(a / "settings.json");
    EXPECT_EQ(text,
              "{\n"
              "  \"ads.fill\": 1.0,\n"
              "  \"ads.latency_ms\": 250,\n"
              "  \"audio.enabled\": true,\n"
              "  \"remote.config_url\": \"http://127.0.0.1:8080/config.json\"\n"
              "}\n");
    EXPECT_EQ(ReadAll(b / "settings.json"), text);
    EXPECT_EQ(fs::status(a / "settings.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Settings, DefaultsRegisteredAtStartAreWrittenOnceAtTheFlush) {
    TempDir tmp;
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.fill", 1.0);
    settings.RegisterDefault("audio.enabled", true);
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0) << "the defaults apply at once";
    settings.Flush();
    EXPECT_EQ(nlohmann::json::parse(ReadAll(tmp / "settings.json")),
              nlohmann::json::parse(R"({"ads.fill": 1.0, "audio.enabled": true})"));
}

TEST(Settings, FileValuesWinAndTheFileGainsOnlyMissingKeys) {
    TempDir tmp;
    WriteAll(tmp / "settings.json", R"({"ads.fill": 0.25, "custom.note": "kept", "ads.count": 4.0})");
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.fill", 1.0);
    settings.RegisterDefault("ads.count", 1);
    settings.RegisterDefault("ads.latency_ms", 250);
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 0.25);
    EXPECT_FLOAT_EQ(settings.GetFloat("ads.fill"), 0.25f);
    EXPECT_EQ(settings.GetInt("ads.count"), 4) << "a whole number written as 4.0 still counts";
    settings.Flush();

    const nlohmann::json written = nlohmann::json::parse(ReadAll(tmp / "settings.json"));
    EXPECT_EQ(written,
              nlohmann::json::parse(
                  R"({"ads.fill": 0.25, "ads.count": 4.0, "ads.latency_ms": 250, "custom.note": "kept"})"));
}

TEST(Settings, WrongTypeInFileFallsBackWithOneWarning) {
    TempDir tmp;
    WriteAll(tmp / "settings.json", R"({"ads.fill": "lots", "ads.count": 2.5, "big": 9999999999})");
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.fill", 1.0);
    ps::log::Capture capture;
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
    EXPECT_EQ(settings.GetInt("ads.count", 7), 7);
    EXPECT_EQ(settings.GetInt("big", 7), 7) << "outside 32 bits";
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "ads.fill"), 1);
}

TEST(Settings, EnvironmentOverridesEveryKey) {
    TempDir tmp;
    WriteAll(tmp / "settings.json",
             R"({"ads.fill": 0.5, "remote.config_url": "http://file", "ads.on": true})");
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.fill", 1.0);
    settings.RegisterDefault("ads.count", 3);
    {
        ScopedEnv fill("POWERSPIRE_ADS_FILL", "0.75");
        ScopedEnv url("POWERSPIRE_REMOTE_CONFIG_URL", "file:///tmp/config.json");
        ScopedEnv count("POWERSPIRE_ADS_COUNT", "-12");
        ScopedEnv on("POWERSPIRE_ADS_ON", "Off");
        EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 0.75);
        EXPECT_EQ(settings.GetString("remote.config_url"), "file:///tmp/config.json");
        EXPECT_EQ(settings.GetInt("ads.count"), -12);
        EXPECT_FALSE(settings.GetBool("ads.on", true));
    }
    {
        ps::log::Capture capture;
        ScopedEnv fill("POWERSPIRE_ADS_FILL", "half");
        ScopedEnv count("POWERSPIRE_ADS_COUNT", "12abc");
        EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 0.5) << "an unreadable override is skipped";
        EXPECT_EQ(settings.GetInt("ads.count"), 3);
        EXPECT_TRUE(capture.Contains("POWERSPIRE_ADS_FILL"));
    }
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 0.5);
}

TEST(Settings, EnvironmentNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"ads.fill", "POWERSPIRE_ADS_FILL"},
        {"remote.config_url", "POWERSPIRE_REMOTE_CONFIG_URL"},
        {"appsflyer.devKey", "POWERSPIRE_APPSFLYER_DEV_KEY"},
        {"ads.unit-id2", "POWERSPIRE_ADS_UNIT_ID2"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name) << key;
}

TEST(Settings, BrokenFileIsReportedKeptAsideAndDefaultsUsed) {
    TempDir tmp;
    const std::string broken = "{\"ads.fill\": 0.5,, oops";
    WriteAll(tmp / "settings.json", broken);
    ps::log::Capture capture;
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.fill", 1.0);
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "settings.json is broken ("), 1);

    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.json.broken-", 0) == 0) {
            ++asideCount;
            EXPECT_EQ(ReadAll(entry.path()), broken);
        }
    }
    EXPECT_EQ(asideCount, 1);
    settings.Flush();
    EXPECT_EQ(nlohmann::json::parse(ReadAll(tmp / "settings.json")),
              nlohmann::json::parse(R"({"ads.fill": 1.0})"));

    WriteAll(tmp / "settings.json", "[1, 2]");  // valid JSON, not an object
    Settings again(tmp / "settings.json");
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "not a JSON object"), 1);
}

TEST(Settings, UnreadableDocumentsAreKeptAsideNotFatal) {
    const std::pair<const char*, std::string> cases[] = {
        {"number beyond a double", R"({"x": 1e309, "ads.fill": 0.5})"},
        {"nested too deep", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempDir tmp;
        WriteAll(tmp / "settings.json", text);
        ps::log::Capture capture;
        {
            Settings settings(tmp / "settings.json");
            settings.RegisterDefault("ads.fill", 1.0);
            EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
        }
        EXPECT_EQ(capture.Count(ps::log::Level::Error, "settings.json is broken ("), 1);
        EXPECT_EQ(nlohmann::json::parse(ReadAll(tmp / "settings.json")),
                  nlohmann::json::parse(R"({"ads.fill": 1.0})"));
    }
}

TEST(Settings, SpecialFilesAreLeftAloneWithoutBlocking) {
    TempDir tmp;
    const fs::path fifo = tmp / "fifo.json", device = tmp / "zero.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", device);
    for (const fs::path& file : {fifo, device}) {
        SCOPED_TRACE(file.string());
        ps::log::Capture capture;
        {
            Settings settings(file);  // would block (FIFO) or never end (device) if opened as a file
            settings.RegisterDefault("ads.fill", 1.0);
            EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 1.0);
        }
        EXPECT_TRUE(capture.Contains("not a regular file"));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(device));
}

TEST(Settings, MissingKeysAreWrittenOnceAtFlush) {
    TempDir tmp;
    WriteAll(tmp / "settings.json", R"({"kept": 1})");
    Settings settings(tmp / "settings.json");
    for (int i = 0; i < 20; ++i) settings.RegisterDefault("key" + std::to_string(i), i);
    EXPECT_EQ(ReadAll(tmp / "settings.json"), R"({"kept": 1})") << "registering alone writes nothing";
    settings.Flush();
    const nlohmann::json written = nlohmann::json::parse(ReadAll(tmp / "settings.json"));
    EXPECT_EQ(written.size(), 21u);
}

TEST(Settings, SecretsNeverReachTheLog) {
    TempDir tmp;
    WriteAll(tmp / "settings.json", R"({"analytics.api_token": "tok-from-file-123"})");
    Settings settings(tmp / "settings.json");
    settings.RegisterDefault("ads.sdk_key", "sdk-key-abc-987", SettingVisibility::Secret);
    settings.RegisterDefault("ads.fill", 1.0);
    ScopedEnv env("POWERSPIRE_ADS_SDK_KEY", "sdk-key-from-env-555");
    ps::log::Capture capture;
    settings.LogValues();
    EXPECT_EQ(settings.GetString("ads.sdk_key"), "sdk-key-from-env-555");
    EXPECT_TRUE(capture.Contains("Setting ads.sdk_key = <hidden>"));
    EXPECT_TRUE(capture.Contains("Setting analytics.api_token = <hidden>"))
        << "unregistered, looks like a token";
    EXPECT_TRUE(capture.Contains("Setting ads.fill = 1.0"));
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find("sdk-key"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("tok-from-file"), std::string::npos) << line.text;
    }
}

TEST(Settings, InMemorySettingsTouchNoFile) {
    Settings settings;
    settings.RegisterDefault("ads.fill", 0.5);
    EXPECT_TRUE(settings.File().empty());
    EXPECT_DOUBLE_EQ(settings.GetDouble("ads.fill"), 0.5);
}
