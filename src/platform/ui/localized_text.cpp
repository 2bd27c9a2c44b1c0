#include "platform/ui/localized_text.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/render/text_label.h"
#include "platform/ui/text.h"

namespace ps::ui {

namespace {

bool SameArgs(const std::vector<i18n::TextArg>& a, const std::vector<i18n::TextArg>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].text != b[i].text || a[i].count != b[i].count) return false;
    return true;
}

}  // namespace

void LocalizedText::Set(std::string key, std::vector<i18n::TextArg> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    Show();
}

void LocalizedText::SetArgs(std::vector<i18n::TextArg> args) {
    if (SameArgs(args, args_) && !shown_.empty()) return;
    args_ = std::move(args);
    Show();
}

i18n::Strings* LocalizedText::StringsOf() {
    if (lookedForStrings_) return strings_;
    lookedForStrings_ = true;
    strings_ = engine().container().TryResolve<i18n::Strings>();
    if (strings_)
        languageChanged_ = strings_->onLanguageChanged.Subscribe([this] { Show(); });
    else
        ps::log::Warning("No string table for the text " + key_ + " on " + gameObject().name);
    return strings_;
}

void LocalizedText::Show() {
    i18n::Strings* strings = StringsOf();
    shown_ = strings ? strings->Text(key_, args_) : key_;
    if (Text* text = gameObject().GetComponent<Text>())
        text->AssignText(shown_);
    else if (TextLabel* label = gameObject().GetComponent<TextLabel>())
        label->SetText(shown_);
}

LocalizedText& Localize(Text& text, std::string key, std::vector<i18n::TextArg> args) {
    LocalizedText* localized = text.gameObject().GetComponent<LocalizedText>();
    if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
    localized->Set(std::move(key), std::move(args));
    return *localized;
}

}  // namespace ps::ui
