#include "platform/i18n/language_choice.h"

#include <SDL.h>

namespace ps::i18n {

namespace {

// Lower case with '-' between the parts, for comparing codes.
std::string Folded(std::string_view code) {
    std::string out(code);
    for (char& c : out) {
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::vector<Locale> SystemPreferredLocales() {
    std::vector<Locale> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(locales);
    return out;
}

std::optional<std::string> MatchLanguage(std::span<const LanguageInfo> available, std::string_view code) {
    const std::string wanted = Folded(code);
    if (wanted.empty()) return std::nullopt;
    for (const LanguageInfo& l : available)
        if (Folded(l.code) == wanted) return l.code;
    // A bare language: the first table of that language, whatever its region.
    if (wanted.find('-') != std::string::npos) return std::nullopt;
    for (const LanguageInfo& l : available)
        if (Folded(l.code).rfind(wanted + "-", 0) == 0) return l.code;
    return std::nullopt;
}

std::string ChooseLanguage(std::span<const LanguageInfo> available, std::string_view chosen,
                           std::span<const Locale> preferred) {
    if (auto code = MatchLanguage(available, chosen)) return *code;
    for (const Locale& l : preferred) {
        if (!l.country.empty())
            if (auto code = MatchLanguage(available, l.language + "-" + l.country)) return *code;
        // Another region of a language shipped ("pt-PT") reads its table sooner than English.
        if (auto code = MatchLanguage(available, l.language)) return *code;
    }
    return std::string(kEnglish);
}

}  // namespace ps::i18n
