#pragma once
// The time stamp in the name of something kept aside because it could not be read (a settings file,
// a preference row, a stored record): "YYYYMMDD-HHMMSS" of the local clock, so a person looking in
// the data directory recognises the moment. Main thread only (it reads LocalClock).
#include <cstdint>
#include <string>

namespace ps {

/// The stamp of local time now (LocalClock::NowTicks).
std::string KeptAsideStamp();
/// The stamp of `localTicks` (100-nanosecond ticks since 0001-01-01, local time).
std::string KeptAsideStamp(int64_t localTicks);

}  // namespace ps
