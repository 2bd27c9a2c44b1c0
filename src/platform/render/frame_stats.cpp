/*
 * Collects frame times in a histogram of fixed-width bins and summarises them as percentiles.
 * Add() keeps memory constant however many frames come in, at the price that percentiles are only
 * as fine as a bin, while the maximum is exact.
 */
#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ps {

void FrameStats::Add(double seconds) {
    if (!(seconds >= 0)) return;  // NaN or a clock that went back
    const double bin = std::floor(seconds / kBinSeconds);
    // Clamped while still a double, since converting a huge or infinite value to size_t would be
    // undefined; such frames land in the last bin.
    ++bins_[static_cast<size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
    ++count_;
    if (seconds > budget_) ++over_;
    max_ = std::max(max_, seconds);
}

double FrameStats::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    // Rank of the wanted frame counted from the fastest: 5 frames at 0.5 give ceil(2.5) = 3.
    const auto rank =
        static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_)));
    int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        // A rank of at least 1 keeps fraction 0 from stopping at an empty first bin. The bin's
        // midpoint is capped so that no percentile exceeds the maximum.
        if (seen >= std::max<int64_t>(rank, 1)) return std::min((i + 0.5) * kBinSeconds, max_);
    }
    return max_;
}

std::string FrameStats::Summary(std::string_view what) const {
    char line[256];
    const double share = count_ ? 100.0 * static_cast<double>(over_) / static_cast<double>(count_) : 0.0;
    std::snprintf(line, sizeof line,
                  "%.*s: %lld frames, median %.2f ms, p99 %.2f ms, max %.2f ms, %lld over %.1f ms (%.1f %%)",
                  static_cast<int>(what.size()), what.data(), static_cast<long long>(count_), Median() * 1e3,
                  Percentile(0.99) * 1e3, max_ * 1e3, static_cast<long long>(over_), budget_ * 1e3, share);
    return line;
}

}  // namespace ps
