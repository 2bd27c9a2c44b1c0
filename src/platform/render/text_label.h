#pragma once
// Text placed in the world (power numbers over heroes and enemies), drawn with the game font.
#include <array>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/drawable.h"
#include "platform/render/text_cache.h"

namespace ps {

class RenderDevice;

struct TextLabelDef {
    std::string text{};
    Color color = Color::White();
    float fontSize = 1;  ///< em height, world units (scaled by the object's scale)
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    Vector2 offset{};                     ///< anchor relative to the object, local units
    Color shadowColor = Color::Clear();   ///< drop shadow behind the text; alpha 0: none
    Vector2 shadowOffset{0.06f, -0.06f};  ///< in em heights
    Color outlineColor = Color::Clear();  ///< ring around every glyph; alpha 0: none
    float outlineWidth = 0.08f;           ///< in em heights
    /// A trailing "$" is drawn as a coin (the game's currency mark), as wide as the glyph was.
    bool coinForDollar = false;
    int sortingLayer = 0;
    int orderInLayer = 0;
};

/// A piece of a label drawn at its own size: the division sign larger than the digits so it reads
/// apart from "+", and an exponent after "^" small and raised ("x^2" shows as x²).
struct LabelRun {
    std::string_view text;
    float scale = 1;  ///< of the label's em height
    float raise = 0;  ///< centre above the label's middle, in em heights
};
struct LabelRuns {
    static constexpr int kMax = 6;
    std::array<LabelRun, kMax> runs{};
    int count = 0;
};
inline constexpr float kDivideScale = 1.35f;
inline constexpr float kExponentScale = 0.62f;
inline constexpr float kExponentRaise = 0.32f;
/// `text` cut into runs (one run when nothing in it is drawn apart; the text itself is unchanged).
LabelRuns SplitLabelRuns(std::string_view text);

class TextLabel : public Drawable {
  public:
    explicit TextLabel(TextLabelDef def = {});

    const std::string& text() const { return def_.text; }
    /// Changes the text (no texture work until it is drawn; the same text again costs nothing).
    void SetText(std::string_view text) { def_.text.assign(text.data(), text.size()); }
    Color color() const { return def_.color; }
    void SetColor(Color color) { def_.color = color; }
    float fontSize() const { return def_.fontSize; }
    void SetFontSize(float size) { def_.fontSize = size; }
    TextAlign alignment() const { return def_.alignment; }
    void SetAlignment(TextAlign align) { def_.alignment = align; }
    /// Every setting; edit in place (sorting through SetSortingLayer / SetOrderInLayer).
    TextLabelDef& settings() { return def_; }
    const TextLabelDef& settings() const { return def_; }

    void Draw(DrawContext& context) override;
    bool Footprint(const DrawContext& context, DrawFootprint& out) const override;

    /// Width of the coin drawn for a "$", in em heights (the glyph's advance).
    static constexpr float kCoinEm = 0.70f;

  private:
    void DrawWithCoin(RenderDevice& device, std::string_view amount, Vector2 anchor, Vector2 up,
                      float emPixels, float angle, const TextOutline& outline, Vector2 shadowShift) const;

    TextLabelDef def_;
};

}  // namespace ps
