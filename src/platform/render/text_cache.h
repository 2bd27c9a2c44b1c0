#pragma once
// Rendered text kept as textures: unchanged text costs no texture work from one frame to the next.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"

namespace ps {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// A ring drawn around every glyph under the text, so it reads on any background.
struct TextOutline {
    Color color = Color::Clear();
    float width = 0;  ///< pixels around each glyph; 0 (or a clear colour): none
    constexpr bool Drawn() const { return width > 0 && color.a > 0; }
    constexpr bool operator==(const TextOutline&) const = default;
};

/// One piece of text rendered white at `renderSize` pixels; tint it with colour and alpha modulation.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  ///< ARGB8888 copy kept for our own rasterizer's blits, else null
    int width = 0, height = 0;      ///< pixels at renderSize
    int renderSize = 0;             ///< font size the texture was rendered at
};

/// Owns the fonts and the text textures of one SDL renderer. Text is rendered at the nearest whole pixel
/// size, so steady text is drawn unscaled and sharp; a label whose scale is animating makes one texture
/// per size it passes, freed once unused. Fonts are opened once per size class (a quarter apart) and set
/// to each text's exact size, so a label growing through many sizes opens no new font.
class TextCache {
  public:
    /// Reads the font file once; nullptr and `error` when it cannot be read or is not a font.
    /// With `keepPixels` every text also keeps its pixels (TextTexture::pixels).
    static std::unique_ptr<TextCache> Create(SDL_Renderer* renderer, const std::string& fontPath,
                                             std::string& error, bool keepPixels = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Texture for `text` at `pixelSize` (em height in pixels); null for empty text
    /// or a render failure (logged once). Multi-line text ('\n') is laid out with `align`.
    /// With `outline` above 0 the texture is the text's outline instead: every glyph grown by that many
    /// pixels on each side, so the texture is 2 x `outline` larger both ways than the plain one and lies
    /// under it shifted by `outline` up and left. The pointer stays valid until the next EndFrame().
    const TextTexture* Get(std::string_view text, float pixelSize, TextAlign align = TextAlign::Left,
                           int outline = 0);
    /// Font size a texture for `pixelSize` is rendered at (whole pixels, 6 to 512).
    static int RenderSizeFor(float pixelSize);
    /// Ends a frame: when over budget, frees textures not used for a while.
    void EndFrame();

    /// Textures created so far (tests check that steady text creates none).
    int64_t TexturesCreated() const { return texturesCreated; }
    size_t Size() const { return entries.size(); }

  private:
    struct Key {
        std::string text;
        int size;
        TextAlign align;
        int outline = 0;
    };
    struct KeyView {
        std::string_view text;
        int size;
        TextAlign align;
        int outline = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.align, k.outline}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.align, k.outline}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.align == y.align && x.outline == y.outline && x.text == y.text;
        }
    };
    struct Entry {
        TextTexture texture;
        int64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, std::vector<uint8_t> fontBytes);
    /// A font opened once for a band of sizes, set to the size of the text last rendered with it.
    struct SizedFont {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    static constexpr int kSizeClasses = 24;
    using FontSet = std::array<SizedFont, kSizeClasses>;
    /// The font of `set` for `size` from `bytes`, opened on first use and set to `size`; null on failure.
    static TTF_Font* FontFor(FontSet& set, const std::vector<uint8_t>& bytes, int size);
    TTF_Font* FontFor(int size) { return FontFor(fonts, fontBytes, size); }
    /// The fallback font at `size` when `text` holds a character the main font lacks; else nullptr.
    TTF_Font* FallbackFor(std::string_view text, TTF_Font* main, int size);
    TextTexture Render(std::string_view text, int size, TextAlign align, int outline);
    static void Free(TextTexture& texture);

    SDL_Renderer* renderer;
    std::vector<uint8_t> fontBytes;
    FontSet fonts;
    std::vector<uint8_t> fallbackBytes;  // empty: no fallback font
    FontSet fallbackFonts;
    using Entries = std::unordered_map<Key, Entry, KeyHash, KeyEqual>;
    Entries entries;
    // Freed entries' nodes (and their text buffers), reused for new text so that steady drawing
    // does not allocate.
    std::vector<Entries::node_type> spareNodes;
    std::string scratch;  // NUL-terminated copy for SDL_ttf
    int64_t frame = 0;
    int64_t texturesCreated = 0;
    bool loggedFailure = false;
    bool keepPixels = false;
};

}  // namespace ps
