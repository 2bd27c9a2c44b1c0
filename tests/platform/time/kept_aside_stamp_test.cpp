// The stamp in the names of files and rows kept aside: local time, to the second, never rounded up.
#include "platform/time/kept_aside_stamp.h"

#include <gtest/gtest.h>

#include "platform/time/local_clock.h"

namespace ps {
namespace {

constexpr int64_t kMarch14 = 639'090'772'130'000'000;  // 2026-03-14 09:26:53 local

TEST(KeptAsideStamp, SpellsTheLocalSecond) {
    const struct {
        int64_t ticks;
        const char* stamp;
    } cases[] = {
        {kMarch14, "20260314-092653"},
        {kMarch14 + LocalClock::kTicksPerSecond - 1, "20260314-092653"},
        {LocalClock::kUnixEpochTicks, "19700101-000000"},
        {LocalClock::kUnixEpochTicks - 1, "19691231-235959"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeptAsideStamp(c.ticks), c.stamp) << c.ticks;
}

TEST(KeptAsideStamp, ReadsTheLocalClock) {
    ScopedLocalClock clock([] { return kMarch14; });
    EXPECT_EQ(KeptAsideStamp(), "20260314-092653");
}

}  // namespace
}  // namespace ps
