#include "screens/lobby/settings_screen.h"

#include <algorithm>
#include <string>

#include "data/accessibility_options.h"
#include "data/game_data_manager.h"
#include "data/language_setting.h"
#include "platform/core/container.h"
#include "platform/core/scene.h"
#include "platform/i18n/strings.h"
#include "platform/services/device.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "screens/lobby/credits_panel.h"
#include "screens/lobby/language_panel.h"
#include "screens/lobby/privacy_panel.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {
constexpr int kFeelItMilliseconds = 60;  // the buzz that answers vibration switched on
}

void SettingsScreen::Inject(ps::Container& container) {
    accessibility_ = container.TryResolve<AccessibilityOptions>();
    language_ = container.TryResolve<LanguageSetting>();
    device_ = container.TryResolve<ps::Device>();
    if (auto* strings = container.TryResolve<ps::i18n::Strings>())
        comfort_ = strings->onLanguageChanged.Subscribe([this] { Refresh(); });
}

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
    comfort_.Reset();
}

void SettingsScreen::MuteMusic(bool flag) {
    if (dataObject_.IsAlive()) data_->MuteMusic(flag);
}
void SettingsScreen::MuteSFX(bool flag) {
    if (dataObject_.IsAlive()) data_->MuteSFX(flag);
}
void SettingsScreen::DisableVibration(bool flag) {
    if (dataObject_.IsAlive()) data_->DisableVibration(flag);
    if (!flag && device_) device_->Vibrate(kFeelItMilliseconds);
}

void SettingsScreen::SetReducedMotion(bool on) {
    if (accessibility_) accessibility_->SetReducedMotion(on);
    Refresh();
}

void SettingsScreen::NextTextSize() {
    if (!accessibility_) return;
    const auto& sizes = AccessibilityOptions::kTextSizes;
    const auto at = std::find(sizes.begin(), sizes.end(), accessibility_->TextSizePercent());
    const auto next = at == sizes.end() || at + 1 == sizes.end() ? sizes.begin() : at + 1;
    accessibility_->SetTextSize(*next);
    Refresh();
}

void SettingsScreen::OpenPanel(const ps::ObjectRef& panel) {
    if (ps::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void SettingsScreen::Refresh() {
    if (dataObject_.IsAlive()) {
        const auto show = [](const ps::ObjectRef& on, const ps::ObjectRef& off, bool allowed) {
            SwitchButtons{on, off}.Show(allowed);
        };
        show(buttonMusicOn, buttonMusicOff, data_->CanPlayMusic());
        show(buttonSFXOn, buttonSFXOff, data_->CanPlaySFX());
        show(buttonVibrateOn, buttonVibrateOff, data_->CanVibrate());
    }
    reducedMotion.Show(accessibility_ && accessibility_->ReducedMotion());
    if (textSizeValue)
        ps::ui::Localize(
            *textSizeValue, "settings.text_size_value",
            {ps::i18n::Arg("percent", accessibility_ ? accessibility_->TextSizePercent() : 100)});
    if (languageName && language_) ps::ui::Localize(*languageName, LanguageNameKey(*language_));
}

namespace {

// A row whose right side is one button that shows the setting's value and changes it when pressed.
ps::ui::Text& AddValueRow(ps::GameObject& card, const std::string& name, const char* labelKey, float y,
                          std::function<void()> onPress) {
    const SwitchRowPlace place{.y = y};
    AddCaption(card, name, {.anchoredPosition = {place.labelX, y}, .sizeDelta = {place.labelWidth, 110}},
               {labelKey}, 56);
    AnimatedUIButton& button =
        AddGameButton(card, name + "Value", {.anchoredPosition = {place.buttonX, y}, .sizeDelta = {300, 110}},
                      {}, screen_look::kBlue, std::move(onPress), 48);
    return *button.gameObject().GetComponentInChildren<ps::ui::Text>();
}

}  // namespace

SettingsScreen& BuildSettingsScreen(ps::Transform& parent) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "Settings", screen_look::kPanelShade);
    SettingsScreen& screen = root.AddComponent<SettingsScreen>();
    SettingsScreen* self = &screen;
    ps::GameObject& card = BuildCard(root, "Card", {960, 1720}, {0, 60});  // clear of the banner
    AddCaption(card, "Heading", CardHeading(), {"settings.title"}, 84, screen_look::kGold);
    const auto keep = [](ps::ObjectRef& on, ps::ObjectRef& off, const SwitchButtons& buttons) {
        on = buttons.on;
        off = buttons.off;
    };
    keep(
        screen.buttonMusicOn, screen.buttonMusicOff,
        AddSwitchRow(card, "Music", "settings.music", {.y = 570}, [self](bool on) { self->MuteMusic(!on); }));
    keep(screen.buttonSFXOn, screen.buttonSFXOff,
         AddSwitchRow(card, "Sound", "settings.sound", {.y = 440}, [self](bool on) { self->MuteSFX(!on); }));
    keep(screen.buttonVibrateOn, screen.buttonVibrateOff,
         AddSwitchRow(card, "Vibrate", "settings.vibrate", {.y = 310},
                      [self](bool on) { self->DisableVibration(!on); }));
    screen.reducedMotion = AddSwitchRow(card, "ReducedMotion", "settings.reduced_motion", {.y = 180},
                                        [self](bool on) { self->SetReducedMotion(on); });
    screen.textSizeValue =
        &AddValueRow(card, "TextSize", "settings.text_size", 50, [self] { self->NextTextSize(); });
    screen.languagePanel = BuildLanguagePanel(root).Ref();
    screen.languageName = &AddValueRow(card, "Language", "settings.language", -80,
                                       [self] { self->OpenPanel(self->languagePanel); });
    screen.privacyPanel = BuildPrivacyPanel(root).Ref();
    AddGameButton(
        card, "Privacy", {.anchoredPosition = {0, -240}, .sizeDelta = {820, 120}}, {"settings.privacy"},
        screen_look::kBlue, [self] { self->OpenPanel(self->privacyPanel); }, 52);
    screen.creditsPanel = BuildCreditsPanel(root).Ref();
    AddGameButton(
        card, "Credits", {.anchoredPosition = {0, -380}, .sizeDelta = {820, 120}}, {"settings.credits"},
        screen_look::kBlue, [self] { self->OpenPanel(self->creditsPanel); }, 52);
    AddCaption(card, "Version", {.anchoredPosition = {0, -500}, .sizeDelta = {820, 70}},
               {"settings.version", {ps::i18n::Arg("version", ps::Device::AppVersion())}}, 40,
               ps::Color::Hex(0xaab4cf));
    ps::GameObject* rootObject = &root;
    AddGameButton(card, "Close", {.anchoredPosition = {0, -660}, .sizeDelta = {400, 130}}, {"common.close"},
                  screen_look::kBlue, [rootObject] { rootObject->SetActive(false); });
    // The panels stand over the card.
    for (const ps::ObjectRef* panel : {&screen.languagePanel, &screen.privacyPanel, &screen.creditsPanel})
        if (ps::GameObject* o = panel->Get()) o->transform().SetAsLastSibling();
    root.SetActive(false);
    return screen;
}

}  // namespace ps
