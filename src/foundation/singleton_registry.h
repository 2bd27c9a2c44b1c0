#pragma once
// Every MonoSingleton/GlobalReference class registers how to forget its instance, so a new run (an
// app quit, or the next test's engine) starts with none.
#include <functional>

namespace ps {

namespace foundation {

/// Remembers `reset` to be called by ResetSingletons (once per class).
void RegisterSingletonReset(void (*reset)());
/// Clears every singleton's statics (instance and initialised flag); call when the app quits.
void ResetSingletons();

}  // namespace foundation

}  // namespace ps
