#include "screens/lobby/settings_screen.h"

#include <string>

#include "data/game_data_manager.h"
#include "platform/core/scene.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void SettingsScreen::Awake() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data_ = data;
        dataObject_ = data->gameObject().Ref();
        music_ = data->onChangeMusicVolume.Subscribe([this] { Refresh(); });
        sfx_ = data->onChangeSFXVolume.Subscribe([this] { Refresh(); });
        vibration_ = data->onChangeVibration.Subscribe([this] { Refresh(); });
    }
}

void SettingsScreen::OnEnable() {
    Refresh();
}

void SettingsScreen::OnDestroy() {
    music_.Reset();
    sfx_.Reset();
    vibration_.Reset();
}

void SettingsScreen::MuteMusic(bool flag) {
    if (dataObject_.IsAlive()) data_->MuteMusic(flag);
}
void SettingsScreen::MuteSFX(bool flag) {
    if (dataObject_.IsAlive()) data_->MuteSFX(flag);
}
void SettingsScreen::DisableVibration(bool flag) {
    if (dataObject_.IsAlive()) data_->DisableVibration(flag);
}

void SettingsScreen::Refresh() {
    if (!dataObject_.IsAlive()) return;
    const auto show = [](const ps::ObjectRef& on, const ps::ObjectRef& off, bool allowed) {
        if (ps::GameObject* o = on.Get()) o->SetActive(allowed);
        if (ps::GameObject* o = off.Get()) o->SetActive(!allowed);
    };
    show(buttonMusicOn, buttonMusicOff, data_->CanPlayMusic());
    show(buttonSFXOn, buttonSFXOff, data_->CanPlaySFX());
    show(buttonVibrateOn, buttonVibrateOff, data_->CanVibrate());
}

namespace {

// One switch row: its name and the on / off button pair at the same place. Pressing the shown button
// flips the setting.
void AddSwitchRow(ps::GameObject& card, SettingsScreen& screen, const std::string& label, const char* caption,
                  float y, ps::ObjectRef SettingsScreen::*onButton, ps::ObjectRef SettingsScreen::*offButton,
                  void (SettingsScreen::*set)(bool)) {
    AddCaption(card, label, {.anchoredPosition = {-170, y}, .sizeDelta = {420, 110}}, {caption}, 60);
    const ps::ui::RectSpec place{.anchoredPosition = {230, y}, .sizeDelta = {260, 120}};
    SettingsScreen* self = &screen;
    screen.*onButton = AddGameButton(card, label + "On", place, {"common.on"}, screen_look::kGreen,
                                     [self, set] { (self->*set)(true); })
                           .gameObject()
                           .Ref();
    screen.*offButton = AddGameButton(card, label + "Off", place, {"common.off"}, screen_look::kGrey,
                                      [self, set] { (self->*set)(false); })
                            .gameObject()
                            .Ref();
}

}  // namespace

SettingsScreen& BuildSettingsScreen(ps::Transform& parent) {
    ps::GameObject& root = BuildFullScreenPanel(parent, {"settings.title"}, screen_look::kPanelShade);
    SettingsScreen& screen = root.AddComponent<SettingsScreen>();
    ps::GameObject& card = BuildCard(root, "Card", {900, 1000});
    AddCaption(card, "Heading",
               {.anchorMin = {0, 1},
                .anchorMax = {1, 1},
                .pivot = {0.5f, 1},
                .anchoredPosition = {0, -50},
                .sizeDelta = {-80, 120}},
               {"settings.title"}, 84, screen_look::kGold);
    AddSwitchRow(card, screen, "Music", "settings.music", 200, &SettingsScreen::buttonMusicOn,
                 &SettingsScreen::buttonMusicOff, &SettingsScreen::MuteMusic);
    AddSwitchRow(card, screen, "Sound", "settings.sound", 40, &SettingsScreen::buttonSFXOn,
                 &SettingsScreen::buttonSFXOff, &SettingsScreen::MuteSFX);
    AddSwitchRow(card, screen, "Vibrate", "settings.vibrate", -120, &SettingsScreen::buttonVibrateOn,
                 &SettingsScreen::buttonVibrateOff, &SettingsScreen::DisableVibration);
    ps::GameObject* self = &root;
    AddGameButton(card, "Close", {.anchoredPosition = {0, -360}, .sizeDelta = {400, 130}}, {"common.close"},
                  screen_look::kBlue, [self] { self->SetActive(false); });
    root.SetActive(false);
    return screen;
}

}  // namespace ps
