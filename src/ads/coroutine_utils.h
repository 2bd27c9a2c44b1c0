#pragma once
// Pauses and time-outs on game time for code that is not a component (the ad loaders). Their frame
// routines run on one runner object, "CoroutineUtilsRunner", made on first use in the newest loaded
// scene, kept across scene loads and made again when it was destroyed. Main thread only.
#include <functional>
#include <map>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

namespace Core::Utility {

class CoroutineUtils : public ps::Component {
  public:
    /// Calls `action` (if given) after `seconds` of game time. Cannot be cancelled.
    static void DelayWork(int seconds, std::function<void()> action);
    /// Calls `timeoutAction(timeoutId)` (if given) after `seconds` of game time unless StopTimeout
    /// comes first. The identifier is random (never one still running) and is returned in `timeoutId`.
    static void Timeout(int seconds, int& timeoutId, std::function<void(int)> timeoutAction);
    /// Stops a running time-out; an unknown or finished identifier is ignored.
    static void StopTimeout(int timeoutId);

    /// Time-outs still running.
    static int RunningTimeouts() { return static_cast<int>(timeoutRoutines().size()); }
    /// Forgets the runner and every time-out (a new run or a new engine).
    static void Reset();

  private:
    /// The runner component, made when missing; nullptr when no engine runs.
    static CoroutineUtils* Runner();
    static std::map<int, ps::RoutineHandle>& timeoutRoutines();
    static ps::Routine DelayRoutine(int seconds, std::function<void()> action);
    static ps::Routine TimeoutRoutine(int seconds, int timeoutId, std::function<void(int)> timeoutAction);

    inline static ps::ObjectRef runner;
};

}  // namespace Core::Utility

}  // namespace ps
