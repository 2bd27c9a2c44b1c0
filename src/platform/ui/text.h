#pragma once
// A text label on a canvas, aligned inside its rect. The font size is in reference pixels and
// scales with the canvas; the text turns with the element. Drawn in the game's one (bold) font.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_painter.h"

namespace ps::ui {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    /// Replaces the text in the room the current one has (no allocation when it fits).
    void AssignText(std::string_view value) { text_.assign(value); }
    float fontSize() const { return fontSize_; }
    /// Font height in reference pixels; values below 1 become 1.
    void SetFontSize(float size) { fontSize_ = size >= 1 ? size : 1; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    /// A ring of `color` drawn around every glyph, `width` reference pixels wide (scaled with the font),
    /// so the text reads on any background; a width of 0 draws none.
    void SetOutline(Color color, float width) { outline_ = {color, width > 0 ? width : 0}; }
    TextOutline outline() const { return outline_; }

    /// Breaks the text into lines at spaces (and at each '\n') to stay inside the rect's width.
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool wrap() const { return wrap_; }
    /// Lets the font shrink, down to `minSize` reference pixels, until the text fits the rect
    /// (0: the size stays whatever happens).
    void SetShrinkToFit(float minSize) { minFontSize_ = minSize > 0 ? minSize : 0; }
    float shrinkToFit() const { return minFontSize_; }

    void Draw(const UiDrawContext& ctx, UiPainter& painter) override;

    /// The player's text size for every canvas text, as a factor of the sizes set (1: as designed).
    /// A text grows by it as far as its rect holds the grown text, and is never drawn smaller than it
    /// would be at 1. Values outside [1, 2] are clamped.
    static void SetTextScale(float scale);
    static float TextScale();

    /// The last layout drawn: font size in reference pixels and the lines (views into text()).
    float drawnFontSize() const { return layoutSize_; }
    const std::vector<std::string_view>& drawnLines() const { return lines_; }

    /// How the text lays out in its rect as Draw does, with `painter`'s measures at `scale` screen
    /// pixels per reference pixel: the font size it is drawn at and the size of its lines, all in
    /// reference pixels.
    struct Fit {
        float fontSize = 0;
        float width = 0, height = 0;
    };
    Fit Measure(UiPainter& painter, float scale);

  private:
    // Lines and size for a box of `width` x `height` reference pixels; kept until something changes.
    void Layout(UiPainter& painter, float scale, float width, float height);
    void BreakLines(UiPainter& painter, float pixels, float width);

    std::string text_;
    float fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool wrap_ = false;
    float minFontSize_ = 0;
    TextOutline outline_{};

    // The layout and what it was made for.
    struct LayoutKey {
        float fontSize = 0, minFontSize = 0, scale = 0, width = 0, height = 0;
        bool wrap = false;
        float textScale = 1;
        bool operator==(const LayoutKey&) const = default;
    };
    std::string layoutText_;
    LayoutKey layoutFor_;
    float layoutSize_ = 0;
    std::vector<std::string_view> lines_;
};

}  // namespace ps::ui
