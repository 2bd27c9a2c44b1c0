#include "platform/i18n/plural_rules.h"

#include <array>

namespace ps::i18n {

namespace {

using C = PluralCategory;

constexpr std::array<std::string_view, 6> kNames{"zero", "one", "two", "few", "many", "other"};

// The rule families of the shipped languages (CLDR cardinals, integer operands only).
enum class Family {
    OneIsOne,         // en, de: one for 1
    OneIsZeroOrOne,   // pt (Brazil), fr: one for 0 and 1; many for whole millions
    OneIsOneMillion,  // es, it: one for 1; many for whole millions
    EastSlavic,       // ru: one, few, many by the last digits
};

Family FamilyOf(std::string_view language) {
    const std::string_view base = language.substr(0, language.find_first_of("-_"));
    if (base == "fr" || language == "pt-BR" || language == "pt_BR" || base == "pt")
        return Family::OneIsZeroOrOne;
    if (base == "es" || base == "it") return Family::OneIsOneMillion;
    if (base == "ru" || base == "uk") return Family::EastSlavic;
    return Family::OneIsOne;
}

// CLDR "e = 0 and i != 0 and i % 1000000 = 0 and v = 0".
bool WholeMillions(uint64_t i) {
    return i != 0 && i % 1000000 == 0;
}

}  // namespace

std::string_view PluralCategoryName(PluralCategory category) {
    return kNames[static_cast<size_t>(category)];
}

std::optional<PluralCategory> PluralCategoryFromName(std::string_view name) {
    for (size_t k = 0; k < kNames.size(); ++k)
        if (kNames[k] == name) return static_cast<PluralCategory>(k);
    return std::nullopt;
}

PluralCategory PluralCategoryOf(std::string_view language, int64_t n) {
    // The rules read the absolute value (CLDR's i for an integer).
    const uint64_t i = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    switch (FamilyOf(language)) {
        case Family::OneIsOne:
            return i == 1 ? C::One : C::Other;
        case Family::OneIsZeroOrOne:
            if (i <= 1) return C::One;
            return WholeMillions(i) ? C::Many : C::Other;
        case Family::OneIsOneMillion:
            if (i == 1) return C::One;
            return WholeMillions(i) ? C::Many : C::Other;
        case Family::EastSlavic: {
            const uint64_t last = i % 10, lastTwo = i % 100;
            if (last == 1 && lastTwo != 11) return C::One;
            if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return C::Few;
            return C::Many;  // 0, 5-9 and 11-14 at the end; "other" is for fractions only
        }
    }
    return C::Other;
}

std::span<const PluralCategory> PluralCategoriesOf(std::string_view language) {
    static constexpr std::array kOne{C::One, C::Other};
    static constexpr std::array kOneMany{C::One, C::Many, C::Other};
    static constexpr std::array kSlavic{C::One, C::Few, C::Many};
    switch (FamilyOf(language)) {
        case Family::OneIsOne:
            return kOne;
        case Family::OneIsZeroOrOne:
        case Family::OneIsOneMillion:
            return kOneMany;
        case Family::EastSlavic:
            return kSlavic;
    }
    return kOne;
}

std::span<const PluralCategory> RequiredPluralCategories(std::string_view language) {
    static constexpr std::array kOne{C::One, C::Other};
    const std::span<const PluralCategory> all = PluralCategoriesOf(language);
    return all.size() == 3 && all[1] == C::Many && all[2] == C::Other ? std::span<const PluralCategory>(kOne)
                                                                      : all;
}

}  // namespace ps::i18n
