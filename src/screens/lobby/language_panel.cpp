#include "screens/lobby/language_panel.h"

#include <string>

#include "data/language_setting.h"
#include "platform/core/container.h"
#include "platform/core/scene.h"
#include "platform/i18n/strings.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {
constexpr float kRowStep = 124;
}

void LanguagePanel::Inject(ps::Container& container) {
    language = container.TryResolve<LanguageSetting>();
}

void LanguagePanel::OnEnable() {
    if (!language) return;
    const auto& languages = language->Languages();
    for (size_t i = 0; i < marks.size() && i < languages.size(); ++i)
        if (ps::GameObject* mark = marks[i].Get()) mark->SetActive(languages[i].code == language->Current());
}

void LanguagePanel::Choose(const std::string& code) {
    if (language) language->Choose(code);
    gameObject().SetActive(false);
}

void LanguagePanel::FollowSystem() {
    if (language) language->FollowSystem();
    gameObject().SetActive(false);
}

ps::ui::TextKey LanguageNameKey(const LanguageSetting& language) {
    // The names are no table's texts: each is written as its language writes it.
    std::string name = language.Current();
    for (const ps::i18n::LanguageInfo& info : language.Languages())
        if (info.code == language.Current()) name = info.name;
    return {.key = "language.name." + language.Current(), .fallback = name};
}

ps::GameObject& BuildLanguagePanel(ps::GameObject& settings) {
    ps::GameObject& root =
        BuildFullScreenPanel(settings.transform(), "LanguagePanel", screen_look::kPanelShade);
    LanguagePanel& panel = root.AddComponent<LanguagePanel>();
    LanguagePanel* self = &panel;
    ps::GameObject& card = BuildCard(root, "Card", {960, 1640}, {0, 20});  // clear of the banner
    AddCaption(card, "Heading", CardHeading(), {"settings.language"}, 84, screen_look::kGold);
    const LanguageSetting* setting = panel.Setting();
    float y = 470;
    if (setting) {
        for (const ps::i18n::LanguageInfo& info : setting->Languages()) {
            AnimatedUIButton& button = AddGameButton(
                card, "Language-" + info.code, {.anchoredPosition = {0, y}, .sizeDelta = {700, 110}},
                {.key = "language.name." + info.code, .fallback = info.name}, screen_look::kBlue,
                [self, code = info.code] { self->Choose(code); }, 50);
            // A gold ring around the language shown.
            ps::GameObject& mark = AddShape(button.gameObject(), "Shown",
                                            {.anchorMin = {0, 0.5f},
                                             .anchorMax = {0, 0.5f},
                                             .anchoredPosition = {50, 0},
                                             .sizeDelta = {36, 36}},
                                            ps::ui::ImageShape::Circle, screen_look::kGold)
                                       .gameObject();
            panel.marks.push_back(mark.Ref());
            y -= kRowStep;
        }
    }
    AddGameButton(
        card, "SystemLanguage", {.anchoredPosition = {0, y - 20}, .sizeDelta = {700, 110}},
        {"language.system"}, screen_look::kGrey, [self] { self->FollowSystem(); }, 46);
    ps::GameObject* rootObject = &root;
    AddGameButton(card, "Back", {.anchoredPosition = {0, -690}, .sizeDelta = {400, 130}}, {"common.back"},
                  screen_look::kBlue, [rootObject] { rootObject->SetActive(false); });
    root.SetActive(false);
    return root;
}

}  // namespace ps
