#include "analytics/check_force_update.h"

#include "analytics/firebase_manager.h"
#include "platform/core/container.h"
#include "platform/log/log.h"
#include "platform/services/device.h"

namespace ps {

void CheckForceUpdate::Inject(ps::Container& container) {
    if (auto* d = container.TryResolve<ps::Device>()) device = d;
}

void CheckForceUpdate::Start() {
    if (!forceUpdateScreen) return;
    StartRoutine(ShowWhenFetched());
}

ps::Routine CheckForceUpdate::ShowWhenFetched() {
    // Instance() is asked again on every poll, so a manager that wakes later than this component
    // is simply waited for.
    co_await ps::WaitUntil([] {
        const FirebaseManager* firebase = FirebaseManager::Instance();
        return firebase && firebase->configFetched;
    });
    const bool block = FirebaseManager::Instance()->CanForceUpdate();
    // The reference is resolved after the wait because the screen may be gone by then; a false
    // answer also deactivates it.
    if (ps::GameObject* screen = forceUpdateScreen.Get()) screen->SetActive(block);
    if (block) ps::log::Info("Force update: the update screen blocks the game");
}

void CheckForceUpdate::OnUpdateButtonClicked() {
    const FirebaseManager* firebase = FirebaseManager::Instance();
    const std::string link = firebase ? firebase->GetStoreLink() : std::string();
    if (!device) {
        ps::log::Error("CheckForceUpdate: no URL opener is bound; the store page is not opened");
        return;
    }
    device->OpenURL(link);
}

}  // namespace ps
