#include "screens/ui_manager.h"

#include "foundation/singleton_registry.h"
#include "platform/core/scene.h"
#include "screens/no_ads_panel.h"
#include "screens/touch_blocker.h"

namespace {

void SetActive(const ps::ObjectRef& object, bool value) {
    if (ps::GameObject* target = object.Get()) target->SetActive(value);
}

}  // namespace

void UIManager::Awake() {
    foundation::RegisterSingletonReset([] { instance = nullptr; });
    if (instance && instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    if (!touchBlocker) touchBlocker = BuildTouchBlocker(scene(), &transform()).Ref();
    if (!noAdsPanel) noAdsPanel = BuildNoAdsPanel(scene(), &transform()).gameObject().Ref();
    SetActive(noAdsPanel, false);
    SetActive(touchBlocker, false);
    RegisterAsCurrent();
}

void UIManager::OnDestroy() {
    UnregisterAsCurrent();
    if (instance == this) instance = nullptr;
}

void UIManager::ShowNoAdsPanel() { SetActive(noAdsPanel, true); }

void UIManager::BlockTouch() { SetActive(touchBlocker, true); }

void UIManager::UnblockTouch() { SetActive(touchBlocker, false); }
