#include "platform/log/log.h"

#include <gtest/gtest.h>

using namespace ps;

TEST(Log, CaptureSeesEveryLevel) {
    ps::log::Capture capture;
    ps::log::Info("hello info");
    ps::log::Warning("hello warning");
    ps::log::Error("hello error");
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "hello"), 1);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("error"));
}
