// UIManager's own screens, built when the scene did not set them.
#include "platform/base/data_dir.h"
#include "platform/core/scene.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/rect_transform.h"
#include "screens/end_screens.h"
#include "screens/hud_screen.h"
#include "screens/main_screen.h"
#include "screens/no_ads_panel.h"
#include "screens/screen_panel.h"
#include "screens/select_start_weapon_screen.h"
#include "screens/touch_blocker.h"
#include "screens/ui_manager.h"
#include "screens/ui_unlock_level.h"
#include "screens/victory_wheel_catalog.h"
#include "screens/widgets/transition_screen.h"

void UIManager::BuildMissingScreens() {
    if (!touchBlocker) touchBlocker = BuildTouchBlocker(scene(), &transform()).Ref();
    if (!noAdsPanel) noAdsPanel = BuildNoAdsPanel(scene(), &transform()).gameObject().Ref();
    if (!transitionScreen) transitionScreen = TransitionScreen::Instance();
    if (!transitionScreen) transitionScreen = &BuildTransitionScreen(scene());
    if (!ground) ground = scene().CreateObject("Ground", &transform()).Ref();

    ps::GameObject& canvas = scene().CreateObject("Screens", &transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o);
        ps::house_ad_layout::MakeCanvas(o, kScreensSortingOrder);
    });
    ps::Transform& screens = canvas.transform();
    // Children draw in order: the lobby and HUD first, dialogs and end screens above them.
    if (!mainScreen) mainScreen = &BuildMainScreen(screens);
    if (!ingameHUD) {
        BuiltHud hud = BuildInGameHud(screens, *this);
        ingameHUD = hud.hud->gameObject().Ref();
        if (!gameObjectiveText) gameObjectiveText = hud.objectiveText;
    }
    if (!castleScreen)
        castleScreen = BuildPlaceholderPanel(screens, "CastleScreen", "Castle", [this] {
                           if (ps::GameObject* castle = castleScreen.Get()) castle->SetActive(false);
                           BackToStart(false);
                       }).Ref();
    if (!challengeScreen) challengeScreen = BuildPlaceholderPanel(screens, "ChallengeScreen", "Boss Challenges").Ref();
    if (!victoryScreen) {
        const std::filesystem::path catalog = catalogDir.empty() ? ps::ResolveAssetsDir() / "catalog" : catalogDir;
        BuiltVictoryScreen victory = BuildVictoryScreen(screens, *this, LoadVictoryWheelSlots(catalog));
        victoryScreen = victory.root->Ref();
        if (!victoryWheel) victoryWheel = victory.wheel;
        if (!victoryWonText) victoryWonText = victory.wonText;
    }
    if (!loseScreen) loseScreen = BuildLoseScreen(screens, *this).Ref();
    if (!startWeapon) startWeapon = &BuildSelectStartWeaponScreen(screens);
    if (!uiUnlockLevel) uiUnlockLevel = &BuildUnlockLevelDialog(screens);
}
