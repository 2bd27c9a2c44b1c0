#include "literal_scan.h"

#include <cctype>

#include "platform/i18n/words.h"

namespace ps::i18n {

namespace {

struct Literal {
    int line;
    std::string text;
    size_t end;  // offset just past the closing quote
};

// Reads the string literal whose opening quote is at `at` (escapes decoded; \u and \x as UTF-8).
Literal ReadLiteral(std::string_view s, size_t at, int line) {
    std::string text;
    size_t i = at + 1;
    const auto utf8 = [&text](unsigned long c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    while (i < s.size() && s[i] != '"' && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char e = s[i + 1];
            if (e == 'u' || e == 'U' || e == 'x') {
                const size_t digits = e == 'u' ? 4 : e == 'U' ? 8 : 2;
                unsigned long c = 0;
                size_t k = i + 2;
                for (; k < s.size() && k < i + 2 + digits && std::isxdigit(static_cast<unsigned char>(s[k]));
                     ++k)
                    c = c * 16 + static_cast<unsigned long>(std::stoi(std::string(1, s[k]), nullptr, 16));
                if (e == 'x')
                    text += static_cast<char>(c);
                else
                    utf8(c);
                i = k;
                continue;
            }
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            i += 2;
            continue;
        }
        text += s[i++];
    }
    return {line, text, i + 1};
}

// "group.name": lower-case words joined by dots, not a file name.
bool LooksLikeKey(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || text.back() == '.') return false;
    for (char c : text)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '_' || c == '.'))
            return false;
    const std::string_view last = text.substr(text.rfind('.') + 1);
    for (std::string_view extension : {"json", "jsonl", "png", "txt", "db", "log", "ttf", "cache"})
        if (last == extension) return false;
    return true;
}

bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

std::vector<LiteralFinding> ScanSource(std::string_view s, const std::set<std::string, std::less<>>& keys) {
    std::set<std::string, std::less<>> groups;
    for (const std::string& key : keys) groups.insert(key.substr(0, key.find('.')));

    std::vector<LiteralFinding> out;
    int line = 1;
    // Depth of parentheses at which a call that shows its argument as it is began, or -1.
    int depth = 0, shownCallDepth = -1;
    bool textMember = false;  // after ".text =", up to the next ',' or '}'
    std::string lastIdentifier;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t close = s.find("*/", i + 2);
            const size_t end = close == std::string_view::npos ? s.size() : close + 2;
            for (size_t k = i; k < end; ++k) line += s[k] == '\n';
            i = end;
            continue;
        }
        if (c == '\'') {  // a character literal, or a digit separator
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))) {
                ++i;
                continue;
            }
            size_t k = i + 1;
            while (k < s.size() && s[k] != '\'' && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
            i = k + 1;
            continue;
        }
        if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || !IdentifierChar(s[i - 1]))) {
            const size_t open = s.find('(', i + 2);
            if (open == std::string_view::npos) break;
            const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
            const size_t end = s.find(close, open);
            const size_t stop = end == std::string_view::npos ? s.size() : end + close.size();
            const std::string_view raw =
                s.substr(open + 1, (end == std::string_view::npos ? s.size() : end) - open - 1);
            if ((shownCallDepth >= 0 || textMember) && !WordsOf(raw).empty())
                out.push_back(
                    {line, std::string(raw), "is shown as it is; give it a key in the string tables"});
            for (size_t k = i; k < stop; ++k) line += s[k] == '\n';
            i = stop;
            continue;
        }
        if (c == '"') {
            const Literal literal = ReadLiteral(s, i, line);
            i = literal.end;
            if (LooksLikeKey(literal.text) && groups.count(literal.text.substr(0, literal.text.find('.'))) &&
                !keys.count(literal.text))
                out.push_back({literal.line, literal.text, "names a text the English table does not have"});
            else if ((shownCallDepth >= 0 || textMember) && !WordsOf(literal.text).empty())
                out.push_back(
                    {literal.line, literal.text, "is shown as it is; give it a key in the string tables"});
            continue;
        }
        if (IdentifierChar(c)) {
            size_t k = i;
            while (k < s.size() && IdentifierChar(s[k])) ++k;
            lastIdentifier.assign(s.substr(i, k - i));
            if (lastIdentifier == "text" && i > 0 && s[i - 1] == '.') {
                size_t n = k;
                while (n < s.size() && (s[n] == ' ' || s[n] == '\t')) ++n;
                textMember = n < s.size() && s[n] == '=' && (n + 1 >= s.size() || s[n + 1] != '=');
            }
            i = k;
            continue;
        }
        if (c == '(') {
            ++depth;
            if (shownCallDepth < 0 && (lastIdentifier == "SetText" || lastIdentifier == "AssignText"))
                shownCallDepth = depth;
        } else if (c == ')') {
            if (depth == shownCallDepth) shownCallDepth = -1;
            --depth;
        } else if (c == ',' || c == '}' || c == ';') {
            textMember = false;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lastIdentifier.clear();
        ++i;
    }
    return out;
}

}  // namespace ps::i18n
