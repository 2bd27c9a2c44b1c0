#include "platform/render/font_coverage.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace ps {

namespace {

// The code points of a UTF-8 text; a bad byte reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

struct FontCoverage::Fonts {
    TTF_Font* display = nullptr;
    TTF_Font* fallback = nullptr;
    bool started = false;
};

FontCoverage::FontCoverage(const std::string& displayFont, const std::string& fallbackFont,
                           std::string& error)
    : fonts(new Fonts) {
    if (TTF_Init() != 0) {  // counted: each start is matched by one TTF_Quit
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    fonts->started = true;
    fonts->display = TTF_OpenFont(displayFont.c_str(), 32);
    if (!fonts->display) error = "not a usable font: " + displayFont;
    if (!fallbackFont.empty()) {
        fonts->fallback = TTF_OpenFont(fallbackFont.c_str(), 32);
        if (!fonts->fallback && error.empty()) error = "not a usable font: " + fallbackFont;
    }
}

FontCoverage::~FontCoverage() {
    if (fonts->display) TTF_CloseFont(fonts->display);
    if (fonts->fallback) TTF_CloseFont(fonts->fallback);
    if (fonts->started) TTF_Quit();
    delete fonts;
}

std::vector<char32_t> FontCoverage::Missing(std::string_view text) const {
    const std::vector<char32_t> characters = CodePoints(text);
    const auto lacking = [&](TTF_Font* font) {
        std::vector<char32_t> out;
        for (char32_t c : characters)
            if (c >= 0x20 && c != '\n' && (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))))
                out.push_back(c);
        return out;
    };
    std::vector<char32_t> missing = lacking(fonts->display);
    if (missing.empty()) return missing;
    return lacking(fonts->fallback);
}

std::string CharacterName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X ", static_cast<unsigned>(c));
    return buffer + Utf8(c);
}

}  // namespace ps
