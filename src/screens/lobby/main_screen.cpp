#include "screens/lobby/main_screen.h"

#include <utility>

#include "battle/session/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/i18n/text_arg.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/toast_message.h"

namespace ps {

namespace {

void SetLobbyPartActive(const ps::ObjectRef& object, bool value) {
    if (ps::GameObject* target = object.Get()) target->SetActive(value);
}

void MoveCharacter(ps::ui::RectTransform* character, ps::Vector2 to, float seconds) {
    if (!character) return;
    if (ps::TweenManager* tweens = character->engine().tweens()) tweens->KillTarget(character->gameObject());
    if (seconds <= 0)
        character->SetAnchoredPosition(to);
    else
        ps::tween::AnchorPosTo(*character, to, seconds);
}

}  // namespace

void MainScreen::Start() {
    if (characterBase) baseStartPos_ = characterBase->anchoredPosition();
}

bool MainScreen::castleUnlocked() const {
    return buttonCastle && buttonCastle->interactable();
}

void MainScreen::UnlockCastleScreen() {
    if (textUnlockCastle) textUnlockCastle->gameObject().SetActive(false);
    if (!buttonCastle) return;
    if (ps::ui::Image* image = buttonCastle->image()) {
        if (!lockedLookTaken) {
            lockedSprite = image->sprite();
            lockedColour = image->color();
            lockedLookTaken = true;
        }
        image->SetSprite(&spriteUnlockCastle);
        image->SetColor(ps::Color::White());
    }
    buttonCastle->SetInteractable(true);
}

void MainScreen::LockCastleScreen() {
    if (textUnlockCastle) textUnlockCastle->gameObject().SetActive(true);
    if (!buttonCastle) return;
    if (ps::ui::Image* image = buttonCastle->image(); image && lockedLookTaken) {
        image->SetSprite(lockedSprite);
        image->SetColor(lockedColour);
    }
    buttonCastle->SetInteractable(false);
}

void MainScreen::ShowShopScreen() {
    OpenShop(kShopMoveSeconds);
}

void MainScreen::OpenShop(float moveSeconds) {
    openedAnotherScreen = true;
    SetLobbyPartActive(lobbyScreen, false);
    if (shopScreen) shopScreen->gameObject().SetActive(true);
    if (baseShopPos) MoveCharacter(characterBase, baseShopPos->anchoredPosition(), moveSeconds);
}

void MainScreen::HideShopScreen(float animDuration) {
    SetLobbyPartActive(lobbyScreen, true);
    if (shopScreen) shopScreen->gameObject().SetActive(false);
    MoveCharacter(characterBase, baseStartPos_, animDuration);
}

void MainScreen::ShowLuckySpinScreen() {
    openedAnotherScreen = true;
    spinFromShop_ = shopScreen && shopScreen->gameObject().activeSelf();
    HideShopScreen(0);
    if (characterBase) characterBase->gameObject().SetActive(false);
    SetLobbyPartActive(luckySpinScreen, true);
}

void MainScreen::HideLuckySpinScreen() {
    if (characterBase) characterBase->gameObject().SetActive(true);
    SetLobbyPartActive(luckySpinScreen, false);
    // Opened from an item priced Spin, the spin goes back to that item's page.
    if (spinFromShop_) OpenShop(0);
    spinFromShop_ = false;
}

void MainScreen::ShowChallengeScreen() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowChallengeScreen();
}

void MainScreen::ShowSettingsScreen() {
    openedAnotherScreen = true;
    SetLobbyPartActive(settingsScreen, true);
}

void MainScreen::HideSettingsScreen() {
    SetLobbyPartActive(settingsScreen, false);
}

void MainScreen::ShowNotice(ps::ui::TextKey message) {
    if (notice) notice->Show(std::move(message));
}

ps::ui::TextKey MainScreen::CastleLockedText() {
    // The castle opens once the level index reaches the castle map's; levels show counted from 1.
    return {"lobby.castle_locked", {i18n::Arg("level", int64_t{GameManager::kCastleMapLevel} + 1)}};
}

}  // namespace ps
