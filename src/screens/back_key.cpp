#include "screens/back_key.h"

#include "platform/core/engine.h"
#include "platform/core/find_shown.h"
#include "platform/core/scene.h"
#include "platform/sdk/app_open_house_ad.h"
#include "platform/sdk/house_ad.h"
#include "platform/ui/debug_console_overlay.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

void BackKey::Start() {
    console = scene().FindObjectOfType<ps::ui::DebugConsoleOverlay>(true);
}

void BackKey::LateUpdate() {
    if (!engine().input().GetKeyDown(ps::Key::Escape)) return;
    if (console && (console->isOpen() || console->TookEscape())) return;
    Press();
}

bool BackKey::Press() {
    if (const ps::GameObject* question = blocking.Get(); question && question->activeInHierarchy())
        return false;
    // A full-screen advertisement covers everything: the key is its own close button (which an
    // interstitial still counting down refuses).
    if (ps::AppOpenHouseAd* ad = scene().FindObjectOfType<ps::AppOpenHouseAd>(); ad && ad->Close())
        return true;
    if (ps::HouseAd* ad = scene().FindObjectOfType<ps::HouseAd>()) return ad->Close();
    for (const Closable& closable : closables) {
        ps::GameObject* panel = closable.panel ? closable.panel() : nullptr;
        if (!panel || !panel->activeInHierarchy()) continue;
        ps::GameObject* button = FindShown(panel->transform(), closable.button);
        AnimatedUIButton* press = button ? button->GetComponent<AnimatedUIButton>() : nullptr;
        if (!press || !press->interactable()) return false;  // the panel on top has no way out by the key
        press->onClick.Invoke();
        return true;
    }
    if (inLevel && pause && inLevel()) {
        pause();
        return true;
    }
    return false;
}

}  // namespace ps
