// The plural tables against CLDR's cardinal rules, on the sample integers CLDR lists per category.
#include <gtest/gtest.h>

#include <vector>

#include "platform/i18n/plural_rules.h"

namespace ps::i18n {
namespace {

using C = PluralCategory;

struct Samples {
    const char* language;
    C category;
    std::vector<int64_t> numbers;
};

TEST(PluralRules, EveryShippedLanguageMatchesTheCldrSamples) {
    const std::vector<Samples> table = {
        {"en", C::One, {1}},
        {"en", C::Other, {0, 2, 3, 16, 100, 1000, 10000, 100000, 1000000}},
        {"de", C::One, {1}},
        {"de", C::Other, {0, 2, 17, 100, 1000000}},
        {"fr", C::One, {0, 1}},
        {"fr", C::Many, {1000000, 2000000, 10000000}},
        {"fr", C::Other, {2, 17, 100, 1000, 10000, 100000, 1000001}},
        {"pt-BR", C::One, {0, 1}},
        {"pt-BR", C::Many, {1000000, 3000000}},
        {"pt-BR", C::Other, {2, 17, 100, 1000, 1000001}},
        {"es", C::One, {1}},
        {"es", C::Many, {1000000, 5000000}},
        {"es", C::Other, {0, 2, 16, 100, 1000, 100000}},
        {"it", C::One, {1}},
        {"it", C::Many, {1000000, 7000000}},
        {"it", C::Other, {0, 2, 16, 100, 1000, 100000}},
        {"ru", C::One, {1, 21, 31, 41, 51, 61, 71, 81, 101, 1001}},
        {"ru", C::Few, {2, 3, 4, 22, 23, 24, 32, 33, 34, 42, 52, 62, 102, 1002}},
        {"ru", C::Many, {0, 5, 6, 9, 10, 11, 12, 13, 14, 15, 19, 25, 100, 111, 112, 114, 1000, 1000000}},
    };
    for (const Samples& s : table)
        for (int64_t n : s.numbers)
            EXPECT_EQ(PluralCategoryOf(s.language, n), s.category)
                << s.language << " " << n << " should be " << PluralCategoryName(s.category);
}

TEST(PluralRules, NegativeNumbersFollowTheirSizeAndUnknownLanguagesEnglish) {
    EXPECT_EQ(PluralCategoryOf("ru", -21), C::One);
    EXPECT_EQ(PluralCategoryOf("en", -1), C::One);
    EXPECT_EQ(PluralCategoryOf("en", INT64_MIN), C::Other);
    EXPECT_EQ(PluralCategoryOf("xx", 1), C::One);
    EXPECT_EQ(PluralCategoryOf("xx", 2), C::Other);
    EXPECT_EQ(PluralCategoryOf("pt_BR", 0), C::One);
}

TEST(PluralRules, RequiredFormsLeaveOutOnlyTheMillionsForm) {
    const auto names = [](std::span<const C> categories) {
        std::vector<std::string_view> out;
        for (C c : categories) out.push_back(PluralCategoryName(c));
        return out;
    };
    using V = std::vector<std::string_view>;
    EXPECT_EQ(names(RequiredPluralCategories("en")), (V{"one", "other"}));
    EXPECT_EQ(names(RequiredPluralCategories("fr")), (V{"one", "other"}));
    EXPECT_EQ(names(PluralCategoriesOf("fr")), (V{"one", "many", "other"}));
    EXPECT_EQ(names(RequiredPluralCategories("ru")), (V{"one", "few", "many"}));
    for (std::string_view name : {"zero", "one", "two", "few", "many", "other"})
        EXPECT_EQ(PluralCategoryName(*PluralCategoryFromName(name)), name);
    EXPECT_FALSE(PluralCategoryFromName("several"));
}

}  // namespace
}  // namespace ps::i18n
