#pragma once
// The lobby: the hero, the level and gold labels, the play button and the buttons to the castle,
// shop, lucky spin, challenges and settings. It opens and closes its own panels; the moves to a level
// or the castle go through UIManager. Main thread only.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/sprite.h"

namespace ps {

class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
class AnimatedUIButton;
class CharacterAppearance;
class ToastMessage;
struct SkinDictionary;

class MainScreen : public ps::Component {
  public:
    ps::ui::RectTransform* characterBase = nullptr;
    /// The lobby hero's dress (the shop previews and records on it); null when it could not be built.
    ps::CharacterAppearance* characterAppearance = nullptr;
    ps::ObjectRef lobbyScreen;
    ps::ui::RectTransform* shopScreen = nullptr;
    ps::ObjectRef luckySpinScreen;
    /// Marker: where the character area stands while the shop is open.
    ps::ui::RectTransform* baseShopPos = nullptr;
    ps::ObjectRef settingsScreen;
    ps::ui::Sprite spriteUnlockCastle;
    /// Shown on the castle button while it is locked.
    ps::ui::Text* textUnlockCastle = nullptr;
    AnimatedUIButton* buttonCastle = nullptr;
    /// Says why a press did nothing (a locked castle, too little gold); over every lobby panel.
    ToastMessage* notice = nullptr;

    /// Seconds of the character area's move towards the shop.
    static constexpr float kShopMoveSeconds = 0.5f;

    /// Takes the character area's anchored position as baseStartPos.
    void Start() override;

    /// The shop, the lucky spin or the settings have been opened since the start.
    bool OpenedAnotherScreen() const { return openedAnotherScreen; }

    /// Hides the locked text, shows the unlocked castle picture and makes the castle button react.
    void UnlockCastleScreen();
    /// The locked castle button again (the progress was reset).
    void LockCastleScreen();
    /// Lobby panel off, shop on, the character area moves to the shop marker.
    void ShowShopScreen();
    /// Lobby panel on, shop off, the character area moves back in `animDuration` seconds (0: at once).
    void HideShopScreen(float animDuration);
    /// Closes the shop at once, hides the character area and shows the lucky spin.
    void ShowLuckySpinScreen();
    /// Shows the character area and hides the lucky spin; back to the shop when it was opened there.
    void HideLuckySpinScreen();
    /// Opens the challenge list (through UIManager).
    void ShowChallengeScreen();
    void ShowSettingsScreen();
    void HideSettingsScreen();
    /// The string-table text `message` in the notice for a few seconds.
    void ShowNotice(ps::ui::TextKey message);
    /// What a press on the locked castle button says: the level it opens at.
    static ps::ui::TextKey CastleLockedText();

    ps::Vector2 baseStartPos() const { return baseStartPos_; }
    bool castleUnlocked() const;

  private:
    void OpenShop(float moveSeconds);

    ps::Vector2 baseStartPos_{};
    const ps::ui::Sprite* lockedSprite = nullptr;  // the castle button's look before it was unlocked
    ps::Color lockedColour{};
    bool lockedLookTaken = false;
    bool openedAnotherScreen = false;
    bool spinFromShop_ = false;
};

/// The lobby under `parent` with the shop, the lucky spin and the settings panel; `skins` gives
/// the skin colours.
MainScreen& BuildMainScreen(ps::Transform& parent, const SkinDictionary& skins);

}  // namespace ps
