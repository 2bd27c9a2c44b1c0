#pragma once
// Frame times gathered without allocating: a histogram of 50 µs bins up to 250 ms (longer frames
// share the last bin), read back as median, percentiles and frames over a budget.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

class FrameStats {
  public:
    static constexpr double kBinSeconds = 50e-6;
    static constexpr int kBins = 5000;

    /// `budgetSeconds`: frames longer than this count as over budget.
    explicit FrameStats(double budgetSeconds) : budget_(budgetSeconds) {}

    void Add(double seconds);
    int64_t count() const { return count_; }
    int64_t overBudget() const { return over_; }
    double budget() const { return budget_; }
    /// The time below which `fraction` (0 to 1) of the frames lie, seconds (to the nearest bin).
    double Percentile(double fraction) const;
    double Median() const { return Percentile(0.5); }
    double Max() const { return max_; }

    /// One line: "<what>: N frames, median X ms, p99 Y ms, max Z ms, K over B ms (P %)".
    std::string Summary(std::string_view what) const;

  private:
    double budget_;
    std::array<uint32_t, kBins> bins_{};
    int64_t count_ = 0;
    int64_t over_ = 0;
    double max_ = 0;
};

}  // namespace ps
