#include "platform/i18n/table_check.h"

#include <algorithm>
#include <string>

#include "platform/i18n/language_choice.h"
#include "platform/i18n/strings.h"
#include "platform/i18n/text_pattern.h"

namespace ps::i18n {

namespace {

// Every placeholder name of an entry, over all its forms, sorted and unique.
std::vector<std::string> Placeholders(const TextEntry& entry) {
    std::vector<std::string> names;
    if (entry.IsPlural())
        for (const auto& form : entry.forms) CheckPattern(form.second, &names);
    else
        CheckPattern(entry.text, &names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void CheckPluralForms(const StringTable& table, const std::string& file, const std::string& key,
                      const TextEntry& entry, std::vector<TableProblem>& out) {
    for (PluralCategory needed : RequiredPluralCategories(table.language())) {
        const bool has = std::any_of(entry.forms.begin(), entry.forms.end(),
                                     [&](const auto& form) { return form.first == needed; });
        if (!has)
            out.push_back({file, key, "has no \"" + std::string(PluralCategoryName(needed)) + "\" form"});
    }
}

}  // namespace

std::vector<TableProblem> CheckStringTables(const std::filesystem::path& dir) {
    std::vector<TableProblem> out;
    std::vector<LanguageInfo> languages = ReadLanguageList(dir / "languages.json", out);
    if (!MatchLanguage(languages, kEnglish))
        out.push_back({(dir / "languages.json").string(), "", "does not list English (en)"});
    const std::string englishFile = (dir / "en.json").string();
    const StringTable english = StringTable::Load(englishFile, std::string(kEnglish), out);
    for (const auto& [key, entry] : english.entries())
        if (entry.IsPlural()) CheckPluralForms(english, englishFile, key, entry, out);
    for (const LanguageInfo& language : languages) {
        if (language.code == kEnglish) continue;
        const std::string file = (dir / (language.code + ".json")).string();
        const StringTable table = StringTable::Load(file, language.code, out);
        for (const auto& [key, entry] : english.entries()) {
            const TextEntry* own = table.Find(key);
            if (!own) {
                out.push_back({file, key, "is missing (English is shown)"});
                continue;
            }
            if (own->IsPlural() != entry.IsPlural()) {
                out.push_back({file, key,
                               entry.IsPlural() ? "is plain where English has plural forms"
                                                : "has plural forms where English has one text"});
                continue;
            }
            if (own->IsPlural()) CheckPluralForms(table, file, key, *own, out);
            const std::vector<std::string> allowed = Placeholders(entry);
            for (const std::string& name : Placeholders(*own))
                if (!std::binary_search(allowed.begin(), allowed.end(), name))
                    out.push_back({file, key,
                                   "names {" + name + "}, which English does not (the game never fills it)"});
        }
        for (const auto& [key, entry] : table.entries())
            if (!english.Find(key)) out.push_back({file, key, "is not in English (it is never shown)"});
    }
    return out;
}

}  // namespace ps::i18n
