// UIManager's own screens, built when the scene did not set them.
#include <exception>
#include <string>

#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/rect_transform.h"
#include "screens/appearance/appearance_library.h"
#include "screens/back_key.h"
#include "screens/challenge/challenge_screen.h"
#include "screens/challenge/challenge_screen_look.h"
#include "screens/dialogs/consent_dialog.h"
#include "screens/dialogs/no_ads_panel.h"
#include "screens/dialogs/save_failed_notice.h"
#include "screens/dialogs/select_start_weapon_screen.h"
#include "screens/dialogs/touch_blocker.h"
#include "screens/dialogs/ui_unlock_level.h"
#include "screens/end/end_screens.h"
#include "screens/hud/hud_screen.h"
#include "screens/hud/pause_screen.h"
#include "screens/lobby/main_screen.h"
#include "screens/lobby/privacy_panel.h"
#include "screens/lobby/settings_screen.h"
#include "screens/ui_manager.h"
#include "screens/victory_wheel/victory_wheel_catalog.h"
#include "screens/widgets/celebration.h"
#include "screens/widgets/screen_panel.h"
#include "screens/widgets/transition_screen.h"

namespace ps {

namespace {
constexpr ps::Vector3 kChallengeModelsAt{0, -500, 0};

// The skin colours; a file that cannot be read leaves every skin black, with an error in the log.
SkinDictionary LoadSkins(const std::filesystem::path& catalogDir) {
    // The dictionary is returned by value, so the lobby keeps its own copy. Turning a failure into
    // an empty dictionary here lets the rest of BuildMissingScreens carry on without the colours.
    try {
        return *ps::LoadSkinDictionary(catalogDir / "skins.json");
    } catch (const std::exception& e) {
        ps::log::Error(std::string("The skin colours cannot be read: ") + e.what());
        return {};
    }
}

}  // namespace

void UIManager::BuildMissingScreens() {
    if (!touchBlocker) touchBlocker = BuildTouchBlocker(scene(), &transform()).Ref();
    if (!noAdsPanel) noAdsPanel = BuildNoAdsPanel(scene(), &transform()).gameObject().Ref();
    if (!saveFailedNotice) saveFailedNotice = BuildSaveFailedNotice(scene(), &transform()).gameObject().Ref();
    if (!consentDialog) consentDialog = BuildConsentDialog(scene(), &transform()).gameObject().Ref();
    if (!transitionScreen) transitionScreen = TransitionScreen::Instance();
    if (!transitionScreen) transitionScreen = &BuildTransitionScreen(scene());
    if (!ground) ground = scene().CreateObject("Ground", &transform()).Ref();

    ps::GameObject& canvas = scene().CreateObject("Screens", &transform(), [](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o);
        ps::house_ad_layout::MakeCanvas(o, kScreensSortingOrder);
    });
    ps::Transform& screens = canvas.transform();
    screensCanvas = &screens;
    // Children draw in order: the lobby and HUD first, dialogs and end screens above them.
    const std::filesystem::path catalog =
        catalogDir.empty() ? ps::ResolveAssetsDir() / "catalog" : catalogDir;
    if (!mainScreen) mainScreen = &BuildMainScreen(screens, LoadSkins(catalog));
    if (!ingameHUD) {
        BuiltHud hud = BuildInGameHud(screens, *this);
        ingameHUD = hud.hud->gameObject().Ref();
        if (!gameObjectiveText) gameObjectiveText = hud.objectiveText;
    }
    if (!pauseScreen) pauseScreen = BuildPauseScreen(screens, *this).gameObject().Ref();
    if (!castleScreen && buildCastleScreen) castleScreen = buildCastleScreen(screens).Ref();
    if (!castleScreen)
        castleScreen = BuildPlaceholderPanel(screens, "CastleScreen", {"lobby.castle"}, [this] {
                           if (ps::GameObject* castle = castleScreen.Get()) castle->SetActive(false);
                           BackToStart(false);
                       }).Ref();
    if (!challengeScreen) {
        // The challenge models stand far below the battle, where its camera never looks.
        ps::GameObject& models = scene().CreateObject("ChallengeModelPosition");
        models.transform().SetPosition(kChallengeModelsAt);
        models.DontDestroyOnLoad();
        challengeScreen = BuildChallengeScreen(screens, models.transform(),
                                               [this] {
                                                   if (ps::GameObject* screen = challengeScreen.Get())
                                                       screen->SetActive(false);
                                               })
                              .gameObject()
                              .Ref();
    }
    if (!victoryScreen) {
        BuiltVictoryScreen victory = BuildVictoryScreen(screens, *this, LoadVictoryWheelSlots(catalog));
        victoryScreen = victory.root->Ref();
        if (!victoryWheel) victoryWheel = victory.wheel;
        if (!victoryWonText) victoryWonText = victory.wonText;
    }
    if (!loseScreen) loseScreen = BuildLoseScreen(screens, *this).Ref();
    if (!startWeapon) startWeapon = &BuildSelectStartWeaponScreen(screens);
    if (!uiUnlockLevel) {
        uiUnlockLevel = &BuildUnlockLevelDialog(screens);
        uiUnlockLevel->onClose = [this] { BackToStart(false); };
    }
    if (!celebration) celebration = &BuildCelebration(screens);
    BuildBackKey();
}

void UIManager::BuildBackKey() {
    BackKey& key = gameObject().AddComponent<BackKey>();
    key.blocking = consentDialog;
    const auto at = [](const ps::ObjectRef& ref) { return [ref] { return ref.Get(); }; };
    // The settings' own panels, deepest first.
    SettingsScreen* settings = nullptr;
    if (mainScreen)
        if (ps::GameObject* o = mainScreen->settingsScreen.Get())
            settings = o->GetComponent<SettingsScreen>();
    PrivacyPanel* privacy = nullptr;
    DeleteDataDialog* deletion = nullptr;
    if (settings)
        if (ps::GameObject* o = settings->privacyPanel.Get()) privacy = o->GetComponent<PrivacyPanel>();
    if (privacy)
        if (ps::GameObject* o = privacy->deleteDialog.Get()) deletion = o->GetComponent<DeleteDataDialog>();
    key.closables.push_back({at(noAdsPanel), "Close"});
    key.closables.push_back({at(pauseScreen), "Resume"});
    if (deletion) {
        key.closables.push_back({at(deletion->done), "OK"});
        key.closables.push_back({at(privacy->deleteDialog), "Cancel"});
    }
    if (settings) {
        for (const ps::ObjectRef* panel :
             {&settings->privacyPanel, &settings->languagePanel, &settings->creditsPanel})
            key.closables.push_back({at(*panel), "Back"});
        key.closables.push_back({at(mainScreen->settingsScreen), "Close"});
    }
    if (mainScreen) {
        key.closables.push_back({at(mainScreen->luckySpinScreen), "Back"});
        if (mainScreen->shopScreen)
            key.closables.push_back({at(mainScreen->shopScreen->gameObject().Ref()), "Back"});
    }
    key.closables.push_back({at(challengeScreen), "Back"});
    key.closables.push_back({[this] { return castleScreen.Get(); }, "Back"});  // built again on a reset
    if (startWeapon) key.closables.push_back({at(startWeapon->gameObject().Ref()), "NoThanks"});
    key.inLevel = [this] {
        const ps::GameObject* hud = ingameHUD.Get();
        return hud && hud->activeInHierarchy();
    };
    key.pause = [this] { PauseGame(); };
}

}  // namespace ps
