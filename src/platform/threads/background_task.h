#pragma once
// Work that may run beside the main thread: on its own thread where the platform has threads,
// otherwise when its result is first asked for.
#include <future>
#include <utility>

namespace ps {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

/// Whether background work really runs beside the main thread.
inline constexpr bool kBackgroundThreads = kBackgroundLaunch == std::launch::async;

template <class Work>
auto StartBackgroundTask(Work&& work) {
    return std::async(kBackgroundLaunch, std::forward<Work>(work));
}

}  // namespace ps
