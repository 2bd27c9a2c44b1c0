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
        if (a[i].name != b[i].name || a[i].text != b[i].text || a[i].count != b[i].count ||
            a[i].key != b[i].key)
            return false;
    return true;
}

}  // namespace

void LocalizedText::Set(std::string key, std::vector<i18n::TextArg> args) {
    Set(TextKey{std::move(key), std::move(args)});
}

void LocalizedText::Set(TextKey text) {
    key_ = std::move(text.key);
    args_ = std::move(text.args);
    fallback_ = std::move(text.fallback);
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
    i18n::Strings* strings = key_.empty() ? nullptr : StringsOf();
    if (key_.empty())
        shown_.clear();  // nothing to show
    else if (!fallback_.empty() && !(strings && strings->Has(key_)))
        shown_ = fallback_;
    else if (strings)
        strings->TextInto(shown_, key_, args_);
    else
        shown_ = key_;
    if (Text* text = gameObject().GetComponent<Text>())
        text->AssignText(shown_);
    else if (TextLabel* label = gameObject().GetComponent<TextLabel>())
        label->SetText(shown_);
}

LocalizedText& Localize(Text& text, std::string key, std::vector<i18n::TextArg> args) {
    return Localize(text, TextKey{std::move(key), std::move(args)});
}

LocalizedText& Localize(Text& text, TextKey key) {
    LocalizedText* localized = text.gameObject().GetComponent<LocalizedText>();
    if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
    localized->Set(std::move(key));
    return *localized;
}

}  // namespace ps::ui
