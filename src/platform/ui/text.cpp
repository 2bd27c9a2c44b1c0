#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace ps::ui {

namespace {

// Normalised anchor point in the rect and the matching text alignments.
struct Placement {
    Vector2 at;
    TextAlign align;
    TextVerticalAlign valign;
};

Placement PlacementOf(TextAlignment a) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVerticalAlign kValign[3] = {TextVerticalAlign::Top, TextVerticalAlign::Middle,
                                                     TextVerticalAlign::Bottom};
    return {{static_cast<float>(column) * 0.5f, 1 - static_cast<float>(row) * 0.5f},
            kAlign[column],
            kValign[row]};
}

// Line spacing, in font heights.
constexpr float kLineHeight = 1.15f;
// Each shrinking step, until the text fits or the smallest size is reached.
constexpr float kShrinkStep = 0.92f;

float sharedTextScale = 1;

}  // namespace

float UiPainter::MeasureTextWidth(std::string_view text, float pixelSize) {
    int glyphs = 0;
    // UTF-8 continuation bytes are skipped, so a two-byte letter counts once. Width is estimated
    // at 0.6 of the font size per glyph.
    for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
    return static_cast<float>(glyphs) * pixelSize * 0.6f;
}

void Text::BreakLines(UiPainter& painter, float pixels, float width) {
    lines_.clear();
    const std::string_view whole = layoutText_;
    if (!wrap_) {
        lines_.push_back(whole);
        return;
    }
    // Each paragraph ('\n' ends one) on lines of its own.
    for (size_t from = 0; from <= whole.size();) {
        size_t to = whole.find('\n', from);
        if (to == std::string_view::npos) to = whole.size();
        const std::string_view all = whole.substr(from, to - from);
        const size_t before = lines_.size();
        size_t lineStart = 0;
        while (lineStart < all.size()) {
            size_t lineEnd = all.find(' ', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = all.size();
            // Take words while the line still fits; a single long word stands alone.
            while (lineEnd < all.size()) {
                size_t next = all.find(' ', lineEnd + 1);
                if (next == std::string_view::npos) next = all.size();
                if (painter.MeasureTextWidth(all.substr(lineStart, next - lineStart), pixels) > width) break;
                lineEnd = next;
            }
            lines_.push_back(all.substr(lineStart, lineEnd - lineStart));
            lineStart = lineEnd;
            while (lineStart < all.size() && all[lineStart] == ' ') ++lineStart;
        }
        if (lines_.size() == before) lines_.push_back(all);  // an empty paragraph keeps its line
        from = to + 1;
    }
}

void Text::SetTextScale(float scale) {
    sharedTextScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 2.0f) : 1.0f;
}

float Text::TextScale() {
    return sharedTextScale;
}

void Text::Layout(UiPainter& painter, float scale, float width, float height) {
    const LayoutKey key{fontSize_, minFontSize_, scale, width, height, wrap_, sharedTextScale};
    if (!lines_.empty() && layoutText_ == text_ && key == layoutFor_) return;
    layoutText_ = text_;
    layoutFor_ = key;
    // From the player's size down, in steps: a grown text must fit its rect both ways; at the design's
    // size and below the text keeps its own rules (a single line may stand out of a short rect).
    float size = fontSize_ * sharedTextScale;
    const float smallest = minFontSize_ > 0 ? std::min(minFontSize_, fontSize_) : fontSize_;
    for (;;) {
        const float pixels = size * scale;
        BreakLines(painter, pixels, width * scale);
        float widest = 0;
        for (std::string_view line : lines_)
            widest = std::max(widest, painter.MeasureTextWidth(line, pixels));
        const float tall = pixels * (kLineHeight * static_cast<float>(lines_.size() - 1) + 1);
        const bool grown = size > fontSize_ + 1e-3f;
        const bool fits =
            widest <= width * scale + 0.5f && (!(wrap_ || grown) || tall <= height * scale + 0.5f);
        if (fits || size <= smallest) break;
        // A grown text steps down to the design's size exactly before it shrinks any further.
        const float next = size * kShrinkStep;
        size = grown && next < fontSize_ ? fontSize_ : std::max(smallest, next);
    }
    layoutSize_ = size;
}

Text::Fit Text::Measure(UiPainter& painter, float scale) {
    const Rect r = rectTransform().rect();
    if (!(scale > 0)) return {};
    float size = fontSize_;
    std::vector<std::string_view> single;
    const std::vector<std::string_view>* lines = &lines_;
    if (wrap_ || minFontSize_ > 0 || sharedTextScale != 1) {  // as Draw lays it out
        Layout(painter, scale, r.width, r.height);
        size = layoutSize_;
    } else {
        // Drawn as it is: one line per '\n'.
        const std::string_view all = text_;
        for (size_t from = 0; from <= all.size();) {
            size_t to = all.find('\n', from);
            if (to == std::string_view::npos) to = all.size();
            single.push_back(all.substr(from, to - from));
            from = to + 1;
        }
        lines = &single;
    }
    float widest = 0;
    for (std::string_view line : *lines)
        widest = std::max(widest, painter.MeasureTextWidth(line, size * scale));
    const float count = static_cast<float>(std::max<size_t>(lines->size(), 1));
    return {size, widest / scale, size * (kLineHeight * (count - 1) + 1)};
}

void Text::Draw(const UiDrawContext& ctx, UiPainter& painter) {
    const Color c = FinalColor(ctx.alpha);
    if (text_.empty() || c.a <= 0) return;
    const Rect r = rectTransform().rect();
    const Placement p = PlacementOf(alignment_);
    const Affine2& m = ctx.toWorld;
    // Font height follows the vertical axis scale; the angle follows the x axis (screen y is flipped).
    const float pixels = fontSize_ * std::sqrt(m.c * m.c + m.d * m.d);
    if (!(pixels >= 0.5f)) return;
    const float angle = -std::atan2(m.b, m.a) * kRad2Deg;
    const Vector2 anchor = ctx.ToScreen(r.PointAt(p.at));
    // The outline scales with the font and fades with the text.
    TextOutline ring = outline_;
    ring.color.a *= c.a;
    if (!wrap_ && minFontSize_ <= 0 && sharedTextScale == 1) {
        painter.DrawText({.text = text_,
                          .anchor = anchor,
                          .pixelSize = pixels,
                          .color = c,
                          .align = p.align,
                          .valign = p.valign,
                          .angleDeg = angle,
                          .outline = {ring.color, ring.width * pixels / fontSize_}});
        return;
    }
    const float scale = pixels / fontSize_;
    Layout(painter, scale, r.width, r.height);
    const float size = layoutSize_ * scale;
    ring.width *= size / fontSize_;
    // Lines stack down the text's own axis from the anchor's side of the rect.
    Vector2 down = ctx.ToScreen(r.PointAt(p.at) + Vector2{0, -1}) - anchor;
    down = down.Length() > 0 ? down * (1.0f / down.Length()) : Vector2{0, 1};
    const float step = size * kLineHeight;
    const float count = static_cast<float>(lines_.size());
    const float first = p.valign == TextVerticalAlign::Top      ? 0
                        : p.valign == TextVerticalAlign::Bottom ? -(count - 1)
                                                                : -(count - 1) * 0.5f;
    for (size_t i = 0; i < lines_.size(); ++i)
        painter.DrawText({.text = lines_[i],
                          .anchor = anchor + down * ((first + static_cast<float>(i)) * step),
                          .pixelSize = size,
                          .color = c,
                          .align = p.align,
                          .valign = p.valign,
                          .angleDeg = angle,
                          .outline = ring});
}

}  // namespace ps::ui
