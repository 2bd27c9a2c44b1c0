#include "ads/coroutine_utils.h"

#include <limits>

#include "platform/base/random.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

namespace Core::Utility {

std::map<int, ps::RoutineHandle>& CoroutineUtils::timeoutRoutines() {
    static std::map<int, ps::RoutineHandle> routines;
    return routines;
}

void CoroutineUtils::Reset() {
    runner = {};
    timeoutRoutines().clear();
}

CoroutineUtils* CoroutineUtils::Runner() {
    if (ps::GameObject* object = runner.Get())
        if (auto* utils = object->GetComponent<CoroutineUtils>(); utils && utils->isActiveAndEnabled())
            return utils;
    const auto& scenes = ps::Scene::Loaded();
    if (scenes.empty()) {
        ps::log::Error("CoroutineUtils: no scene is loaded; the work is dropped");
        return nullptr;
    }
    // The routines of a lost runner are gone with it.
    timeoutRoutines().clear();
    ps::GameObject& object = scenes.back()->CreateObject("CoroutineUtilsRunner");
    object.DontDestroyOnLoad();
    runner = object.Ref();
    return &object.AddComponent<CoroutineUtils>();
}

ps::Routine CoroutineUtils::DelayRoutine(int seconds, std::function<void()> action) {
    co_await ps::WaitSeconds(static_cast<float>(seconds));
    if (action) action();
}

ps::Routine CoroutineUtils::TimeoutRoutine(int seconds, int timeoutId,
                                           std::function<void(int)> timeoutAction) {
    co_await ps::WaitSeconds(static_cast<float>(seconds));
    // Erased before the action runs, so the action already sees this time-out as finished and may
    // start another one.
    timeoutRoutines().erase(timeoutId);
    if (timeoutAction) timeoutAction(timeoutId);
}

void CoroutineUtils::DelayWork(int seconds, std::function<void()> action) {
    if (CoroutineUtils* utils = Runner()) utils->StartRoutine(DelayRoutine(seconds, std::move(action)));
}

void CoroutineUtils::Timeout(int seconds, int& timeoutId, std::function<void(int)> timeoutAction) {
    auto& routines = timeoutRoutines();
    // Runner() may clear the map, so it runs before identifiers are checked against it. The
    // reference above stays valid, because the static map is emptied, not replaced.
    CoroutineUtils* utils = Runner();
    do {
        timeoutId =
            ps::Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } while (routines.count(timeoutId));
    // Without an engine the caller still gets an identifier, but no action will follow and
    // StopTimeout ignores it.
    if (!utils) return;
    const ps::RoutineHandle handle =
        utils->StartRoutine(TimeoutRoutine(seconds, timeoutId, std::move(timeoutAction)));
    if (handle) routines[timeoutId] = handle;
}

void CoroutineUtils::StopTimeout(int timeoutId) {
    auto& routines = timeoutRoutines();
    auto it = routines.find(timeoutId);
    if (it == routines.end()) return;
    if (ps::GameObject* object = runner.Get())
        if (auto* utils = object->GetComponent<CoroutineUtils>()) utils->StopRoutine(it->second);
    routines.erase(it);
}

}  // namespace Core::Utility

}  // namespace ps
