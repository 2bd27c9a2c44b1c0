#include "platform/render/text_cache.h"

#include "platform/render/font_locator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace ps {

namespace {

constexpr int kMinRenderSize = 6;
constexpr int kMaxRenderSize = 512;
constexpr size_t kBudget = 384;            // entries kept before unused ones are freed
constexpr int64_t kUnusedFrames = 90;      // an entry unused this long may be freed
constexpr size_t kSpareTextCapacity = 32;  // text length a spare entry holds without allocating

}  // namespace

size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    const size_t h = std::hash<std::string_view>{}(k.text);
    // The size spread by the golden-ratio multiplier; where size_t has 32 bits it keeps the low half.
    const auto spread = static_cast<size_t>(static_cast<uint64_t>(k.size) * 0x9E3779B97F4A7C15ull);
    return h ^ spread ^ (static_cast<size_t>(k.align) << 7) ^ (static_cast<size_t>(k.outline) << 11);
}

std::unique_ptr<TextCache> TextCache::Create(SDL_Renderer* renderer, const std::string& fontPath,
                                             std::string& error, bool keepPixels) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        error = "cannot open font file " + fontPath;
        return nullptr;
    }
    // The whole file stays in memory because each font size opened later reads from these bytes in
    // place.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    // From here the cache owns one SDL_ttf reference and gives it back when destroyed.
    std::unique_ptr<TextCache> cache(new TextCache(renderer, std::move(bytes)));
    cache->keepPixels = keepPixels;
    // Characters the main font lacks (∛ in a display font) are drawn with DejaVu.
    if (const auto fallback = FindFallbackFont(); fallback && *fallback != fontPath) {
        // If this file cannot be opened the bytes stay empty, which FallbackFor takes as having no
        // fallback.
        std::ifstream extra(*fallback, std::ios::binary);
        cache->fallbackBytes.assign(std::istreambuf_iterator<char>(extra), std::istreambuf_iterator<char>());
    }
    // Opening one size now reports a bad font here instead of at the first text. On failure the
    // message is built before the cache is destroyed, and its destructor gives back the SDL_ttf
    // reference.
    if (!cache->FontFor(RenderSizeFor(32))) {
        error = "not a usable font: " + fontPath + " (" + TTF_GetError() + ")";
        return nullptr;
    }
    return cache;
}

TextCache::TextCache(SDL_Renderer* renderer_, std::vector<uint8_t> bytes)
    : renderer(renderer_), fontBytes(std::move(bytes)) {
    // Room for the whole budget up front: buckets, nodes and short texts.
    entries.reserve(2 * kBudget);
    spareNodes.reserve(2 * kBudget);
    for (size_t i = 0; i < kBudget; ++i) {
        // Only the map can make its nodes, so each is emplaced and extracted at once, leaving the
        // map empty. The negative sizes cannot match real keys, whose sizes start at 6.
        auto node = entries.extract(
            entries.emplace(Key{{}, -1 - static_cast<int>(i), TextAlign::Left}, Entry{}).first);
        node.key().text.reserve(kSpareTextCapacity);
        spareNodes.push_back(std::move(node));
    }
}

// Failed entries hold null handles, hence the checks. The reset makes a second call do nothing and
// leaves a spare node without stale pointers.
void TextCache::Free(TextTexture& texture) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
    if (texture.pixels) SDL_FreeSurface(texture.pixels);
    texture = {};
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries) Free(entry.texture);
    for (FontSet* set : {&fonts, &fallbackFonts})
        for (SizedFont& sized : *set)
            if (sized.font) TTF_CloseFont(sized.font);
    TTF_Quit();
}

int TextCache::RenderSizeFor(float pixelSize) {
    // Written as a negated test so that NaN also ends up at the minimum. In between, 12.4 gives 12
    // and 12.5 gives 13.
    if (!(pixelSize > kMinRenderSize)) return kMinRenderSize;
    if (pixelSize >= kMaxRenderSize) return kMaxRenderSize;
    return static_cast<int>(std::lround(pixelSize));
}

TTF_Font* TextCache::FontFor(FontSet& set, const std::vector<uint8_t>& bytes, int size) {
    // Size classes a quarter apart from the smallest size: 6, 7.5, 9.4, ... (20 of them reach 512).
    const int band = static_cast<int>(std::log(static_cast<double>(size) / kMinRenderSize) / std::log(1.25));
    SizedFont& sized = set[static_cast<size_t>(std::clamp(band, 0, kSizeClasses - 1))];
    if (!sized.font) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        sized.font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!sized.font) return nullptr;
        TTF_SetFontHinting(sized.font, TTF_HINTING_LIGHT);
        sized.size = size;
    } else if (sized.size != size) {
        if (TTF_SetFontSize(sized.font, size) != 0) return nullptr;
        sized.size = size;
    }
    return sized.font;
}

TTF_Font* TextCache::FallbackFor(std::string_view text, TTF_Font* main, int size) {
    if (fallbackBytes.empty()) return nullptr;
    bool missing = false;
    for (size_t i = 0; i < text.size() && !missing;) {
        // One UTF-8 character.
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 1;
        uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(length);
        if (code >= 0x20 && code != '\n' && !TTF_GlyphIsProvided32(main, code)) missing = true;
    }
    if (!missing) return nullptr;
    return FontFor(fallbackFonts, fallbackBytes, size);
}

TextTexture TextCache::Render(std::string_view text, int size, TextAlign align, int outline) {
    TTF_Font* font = FontFor(size);
    if (!font) return {};
    if (TTF_Font* fallback = FallbackFor(text, font, size)) font = fallback;
    scratch.assign(text);
    // The fonts are shared: the outline is set for this one rendering only.
    struct OutlineScope {
        TTF_Font* font;
        explicit OutlineScope(TTF_Font* f, int px) : font(px > 0 ? f : nullptr) {
            if (font) TTF_SetFontOutline(font, px);
        }
        ~OutlineScope() {
            if (font) TTF_SetFontOutline(font, 0);
        }
    } outlineScope(font, outline);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (scratch.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, scratch.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, scratch.c_str(), white);
    }
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    TextTexture result{texture, nullptr, surface->w, surface->h, size};
    if (keepPixels && texture) {
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            surface = converted;
        }
        result.pixels = surface;
        surface = nullptr;
    }
    if (surface) SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++texturesCreated;
    return result;
}

const TextTexture* TextCache::Get(std::string_view text, float pixelSize, TextAlign align, int outline) {
    if (text.empty()) return nullptr;
    const int size = RenderSizeFor(pixelSize);
    outline = std::clamp(outline, 0, size);
    // Alignment only changes the layout of multi-line text.
    const TextAlign keyAlign = text.find('\n') != std::string_view::npos ? align : TextAlign::Left;
    const KeyView view{text, size, keyAlign, outline};
    auto it = entries.find(view);
    if (it == entries.end()) {
        TextTexture texture = Render(text, size, keyAlign, outline);
        if (!texture.texture) {
            if (!loggedFailure) {
                log::Error(std::string("text could not be drawn: ") + TTF_GetError());
                loggedFailure = true;
            }
            // Remember the failure so it is not retried every frame.
        }
        if (spareNodes.empty()) {
            it =
                entries.emplace(Key{std::string(text), size, keyAlign, outline}, Entry{texture, frame}).first;
        } else {
            Entries::node_type node = std::move(spareNodes.back());
            spareNodes.pop_back();
            node.key().text.assign(text);
            node.key().size = size;
            node.key().align = keyAlign;
            node.key().outline = outline;
            node.mapped() = Entry{texture, frame};
            it = entries.insert(std::move(node)).position;
        }
    }
    it->second.lastUsed = frame;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    // The budget is no hard limit: entries in recent use stay even above it. Once it is exceeded,
    // every old entry goes, not just the surplus.
    if (entries.size() <= kBudget) return;
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 10 is kept at frame 100 and can go at 101.
        if (frame - it->second.lastUsed > kUnusedFrames) {
            Free(it->second.texture);
            // Stopping at the capacity keeps push_back from reallocating; further nodes are simply
            // erased.
            if (spareNodes.size() < spareNodes.capacity()) {
                // The next position is taken first because extract invalidates the iterator.
                const auto next = std::next(it);
                spareNodes.push_back(entries.extract(it));
                it = next;
            } else {
                it = entries.erase(it);
            }
        } else {
            ++it;
        }
    }
}

}  // namespace ps
