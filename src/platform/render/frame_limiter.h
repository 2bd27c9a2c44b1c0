#pragma once
// Paces the window loop to a target frame rate by sleeping (never spinning).
//
// Frames start on a fixed grid of 1 / rate seconds. A frame that overruns its slot loses that slot
// only: the next frame starts at once and the one after it lands on the grid again, so 18 ms of
// work at 60 Hz gives an 18 ms frame, not a 33 ms one. When presenting waits for the display's
// vertical blank, the grid is a whole number of refresh periods and the present does the last wait.
#include <cstdint>

namespace ps {

class FrameLimiter {
  public:
    /// Frame rate used when the target is "as fast as possible" (-1 or 0), so the loop still sleeps.
    static constexpr int kUncappedRate = 240;
    /// How much earlier than its slot a frame is let go when the present waits for the display
    /// (so a late wake-up does not miss the vertical blank), seconds.
    static constexpr double kVsyncMargin = 0.002;
    /// A frame this late (seconds) was a stall, not an overrun: the grid starts afresh after it.
    static constexpr double kStallSeconds = 1.0;

    /// Presenting waits for the display's refresh at `refreshHz` (0: it does not, or the rate is unknown).
    void SetVsyncRefresh(int refreshHz) { vsyncHz_ = refreshHz > 0 ? refreshHz : 0; }
    int vsyncRefresh() const { return vsyncHz_; }

    /// Seconds between frame starts for `targetFrameRate`: the target's own period, or with a vsync
    /// refresh the nearest whole number of refresh periods (at least one).
    double Period(int targetFrameRate) const;

    /// Seconds to sleep now, at `nowSeconds` (the end of a frame's work), so the next frame starts
    /// in its slot. 0 when the frame overran: its slot is skipped and the schedule kept.
    double SleepSeconds(double nowSeconds, int targetFrameRate);
    /// SleepSeconds in whole milliseconds, rounded down (for SDL_Delay, which can oversleep by one).
    uint32_t SleepMillis(double nowSeconds, int targetFrameRate);

  private:
    double slot_ = -1;  // scheduled start of the frame about to begin
    int vsyncHz_ = 0;
};

}  // namespace ps
