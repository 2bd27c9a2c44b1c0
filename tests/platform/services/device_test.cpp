#include "platform/services/device.h"

#include "platform/log/log.h"
#include "support/read_all.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace ps;

using ps::Device;

TEST(Device, VibrateRaisesTheEventAndLogs) {
    Device device([](const std::vector<std::string>&) { return true; });
    std::vector<int> shakes;
    device.onVibrate.Add([&](int ms) { shakes.push_back(ms); });
    ps::log::Capture capture;
    device.Vibrate(100);
    device.Vibrate(0);
    device.Vibrate(-5);
    EXPECT_EQ(shakes, std::vector<int>{100});
    EXPECT_EQ(capture.Count(ps::log::Level::Debug, "Vibrate 100 ms (no motor took it)"), 1);
}

TEST(Device, VibrateRunsTheMotorAndSaysWhenItDidNot) {
    struct Recording final : Motor {
        std::vector<int>* runs;
        bool works;
        Recording(std::vector<int>& r, bool w) : runs(&r), works(w) {}
        bool Vibrate(int ms) override {
            runs->push_back(ms);
            return works;
        }
    };
    for (const bool works : {true, false}) {
        std::vector<int> runs;
        Device device([](const std::vector<std::string>&) { return true; },
                      std::make_unique<Recording>(runs, works));
        int raised = 0;
        device.onVibrate.Add([&](int) { ++raised; });
        ps::log::Capture capture;
        device.Vibrate(150);
        device.Vibrate(0);
        EXPECT_EQ(runs, std::vector<int>{150});
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(capture.Count(ps::log::Level::Debug, "no motor took it"), works ? 0 : 1);
    }
}

TEST(Device, OpenUrlPassesOnlyHttpLinksAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // This launcher reports success for whatever it gets, so a false from OpenURL comes from the
    // check of the link.
    Device device([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    // The scheme may be in capitals, and the shell characters in the second link must arrive
    // unchanged.
    const std::string accepted[] = {"https://example.com/privacy",
                                    "HTTP://example.com/a?b=1&c=$(reboot);d`id`"};
    const std::string refused[] = {"file:///etc/passwd",      "javascript:alert(1)", "--help", "", "http://",
                                   "https://example.com/a b", "mailto:a@b.c"};
    for (const std::string& url : accepted) EXPECT_TRUE(device.OpenURL(url)) << url;
    for (const std::string& url : refused) EXPECT_FALSE(device.OpenURL(url)) << url;
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", accepted[0]}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", accepted[1]}));
}

TEST(Device, SpawnDetachedHandsArgumentsOverUnparsed) {
    ps::test::TempDir dir;
    const std::string out = (dir / "argument.txt").string();
    const std::string tricky = "a b; echo $(id) `id` 'q' \"d\" > /dev/null";
    // The script prints its first argument; a shell between us and it would have split or run it.
    ASSERT_TRUE(ps::SpawnDetached(
        {"sh", "-c", "printf '%s' \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"", "sh", tricky, out}));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ps::test::ReadAll(out), tricky);
    EXPECT_FALSE(ps::SpawnDetached({"powerspire-no-such-program"}));
    EXPECT_FALSE(ps::SpawnDetached({}));
}
