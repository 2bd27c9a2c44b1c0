#pragma once
// A named value for a text pattern's placeholder: `{level}` takes the argument named "level".
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ps::i18n {

struct TextArg {
    std::string name;
    std::string text;              // what the placeholder shows
    std::optional<int64_t> count;  // a whole number: picks the plural form when named "count"
    std::string key;               // when set: the table's text of this key, `text` where none has it
};

/// A whole number, shown in decimal.
TextArg NumberArg(std::string_view name, int64_t number);
template <std::integral N>
TextArg Arg(std::string_view name, N number) {
    return NumberArg(name, static_cast<int64_t>(number));
}
/// A text shown as it is (a number already formatted, a name).
TextArg Arg(std::string_view name, std::string text);
inline TextArg Arg(std::string_view name, const char* text) {
    return Arg(name, std::string(text));
}
/// The table's text of `key` in the language shown (data such as a list's descriptions), `fallback`
/// where no table has it.
TextArg KeyArg(std::string_view name, std::string key, std::string fallback);
/// A text shown as it is whose plural form follows `count` ("2.7 M" gold, counted as 2 700 000).
TextArg CountArg(std::string text, int64_t count);

}  // namespace ps::i18n
