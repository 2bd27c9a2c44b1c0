#include "platform/i18n/words.h"

#include "platform/i18n/string_table.h"

namespace ps::i18n {

namespace {

// The code point at `at` and its length in bytes; length 1 and U+FFFD for a bad byte.
std::pair<char32_t, size_t> Decode(std::string_view text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) return {b, 1};
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
    char32_t c = b & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

}  // namespace

bool IsLetter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;       // Latin letters, not × and ÷
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);  // Greek, Cyrillic
}

std::vector<std::string_view> WordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0, letters = 0;
    const auto close = [&](size_t end) {
        if (letters >= 2) words.push_back(text.substr(start, end - start));
        letters = 0;
    };
    for (size_t at = 0; at < text.size();) {
        const auto [c, length] = Decode(text, at);
        if (IsLetter(c)) {
            if (letters == 0) start = at;
            ++letters;
        } else {
            close(at);
        }
        at += length;
    }
    close(text.size());
    return words;
}

std::set<std::string, std::less<>> TableWords(const StringTable& table) {
    std::set<std::string, std::less<>> words;
    const auto add = [&](std::string_view text) {
        for (std::string_view w : WordsOf(text)) words.emplace(w);
    };
    for (const auto& [key, entry] : table.entries()) {
        add(entry.text);
        for (const auto& form : entry.forms) add(form.second);
    }
    return words;
}

}  // namespace ps::i18n
