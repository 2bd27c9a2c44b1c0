#include "screens/hud/pause_screen.h"

#include "data/game_data_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

bool Shown(const ps::ObjectRef& ref) {
    const ps::GameObject* object = ref.Get();
    return object && object->activeInHierarchy();
}

}  // namespace

void PauseScreen::Awake() {
    ps::Input& input = engine().input();
    focus = input.onFocusChanged.Subscribe([this](bool focused) {
        if (!focused) Pause();
    });
    background = input.onPause.Subscribe([this](bool away) {
        if (away) Pause();
    });
    data = GameDataManager::Instance();
    if (data) {
        musicChanged = data->onChangeMusicVolume.Subscribe([this] { RefreshSwitches(); });
        soundChanged = data->onChangeSFXVolume.Subscribe([this] { RefreshSwitches(); });
    }
}

void PauseScreen::OnDestroy() {
    if (paused) Resume();
    focus.Reset();
    background.Reset();
    musicChanged.Reset();
    soundChanged.Reset();
}

void PauseScreen::OnEnable() {
    RefreshSwitches();
}

void PauseScreen::RefreshSwitches() {
    music.Show(data && data->CanPlayMusic());
    sound.Show(data && data->CanPlaySFX());
}

bool PauseScreen::CanPause() const {
    return flow && Shown(flow->ingameHUD) && !Shown(flow->touchBlocker);
}

void PauseScreen::Pause() {
    if (paused || !CanPause()) return;
    paused = true;
    ps::Time& time = engine().time();
    timeScaleBefore = time.timeScale;
    time.timeScale = 0;
    if (ps::AudioBackend* audio = engine().audio()) audio->SetPaused(ps::AudioPause::Game, true);
    gameObject().SetActive(true);
    ps::log::Info("Game paused");
}

void PauseScreen::Resume() {
    if (!paused) return;
    paused = false;
    engine().time().timeScale = timeScaleBefore;
    if (ps::AudioBackend* audio = engine().audio()) audio->SetPaused(ps::AudioPause::Game, false);
    gameObject().SetActive(false);
    ps::log::Info("Game resumed");
}

void PauseScreen::Restart() {
    Resume();
    if (flow) flow->ResetLevelFromHUD();
}

void PauseScreen::Home() {
    Resume();
    if (flow) flow->BackToStart(true);
}

PauseScreen& BuildPauseScreen(ps::Transform& parent, UIManager& flow) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "PauseScreen", screen_look::kPanelShade);
    PauseScreen& screen = root.AddComponent<PauseScreen>();
    screen.flow = &flow;
    PauseScreen* self = &screen;
    ps::GameObject& card = BuildCard(root, "Card", {900, 1110});
    AddCaption(card, "Title", CardHeading(), {"pause.title"}, 84, screen_look::kGold);
    AddGameButton(
        card, "Resume", {.anchoredPosition = {0, 235}, .sizeDelta = {600, 150}}, {"pause.resume"},
        screen_look::kGreen, [self] { self->Resume(); }, 60);
    AddGameButton(
        card, "Restart", {.anchoredPosition = {0, 65}, .sizeDelta = {600, 130}}, {"lose.restart"},
        screen_look::kBlue, [self] { self->Restart(); }, 52);
    AddGameButton(
        card, "Home", {.anchoredPosition = {0, -85}, .sizeDelta = {600, 130}}, {"hud.home"},
        screen_look::kGrey, [self] { self->Home(); }, 52);
    const auto data = [] { return GameDataManager::Instance(); };
    screen.music = AddSwitchRow(card, "Music", "settings.music", {.y = -275, .labelX = -150, .buttonX = 230},
                                [data](bool on) {
                                    if (GameDataManager* d = data()) d->MuteMusic(!on);
                                });
    screen.sound = AddSwitchRow(card, "Sound", "settings.sound", {.y = -415, .labelX = -150, .buttonX = 230},
                                [data](bool on) {
                                    if (GameDataManager* d = data()) d->MuteSFX(!on);
                                });
    root.SetActive(false);
    return screen;
}

}  // namespace ps
