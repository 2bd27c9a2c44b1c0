#include "platform/render/text_label.h"

#include "platform/render/draw_key.h"
#include "platform/render/render_device.h"

#include <array>
#include <cmath>

namespace ps {

TextLabel::TextLabel(TextLabelDef def) : Drawable(def.sortingLayer, def.orderInLayer), def_(std::move(def)) {}

bool TextLabel::Footprint(const DrawContext& context, DrawFootprint& out) const {
    const Affine2 toScreen = context.worldToScreen * WorldMatrix2D(transform());
    const float emPixels = def_.fontSize * toScreen.ApplyVector({0, 1}).Length();
    const Vector2 anchor = toScreen.Apply(def_.offset);
    // The reach Draw skips far-off text by: every run and the shadow lie inside it.
    const float reach = emPixels * (static_cast<float>(def_.text.size()) + 2.0f);
    DrawKey key;
    key.Add(toScreen).Add(std::string_view(def_.text)).Add(def_.color).Add(def_.fontSize);
    key.Add(static_cast<int>(def_.alignment)).Add(static_cast<int>(def_.verticalAlignment)).Add(def_.offset);
    key.Add(def_.shadowColor).Add(def_.shadowOffset).Add(def_.outlineColor).Add(def_.outlineWidth);
    key.Add(def_.coinForDollar ? 1 : 0);
    out = {key.Value(), {anchor.x - reach, anchor.y - reach, 2 * reach, 2 * reach}};
    if (!(reach >= 0)) out.box = {};  // nothing drawn
    return true;
}

void TextLabel::Draw(DrawContext& context) {
    if (def_.text.empty() || def_.color.a <= 0) return;
    const Affine2 toScreen = context.worldToScreen * WorldMatrix2D(transform());
    // The local y axis on screen gives the text's height and its turn (a mirrored x keeps text readable).
    const Vector2 up = toScreen.ApplyVector({0, 1});
    const float emPixels = def_.fontSize * up.Length();
    if (!(emPixels >= 1.0f)) return;
    const float angle = std::atan2(up.x, -up.y) * kRad2Deg;  // clockwise on screen
    const Vector2 anchor = toScreen.Apply(def_.offset);
    RenderDevice& device = context.device;
    // Far off screen (a tower out of view): skip it, texture work included.
    const float reach = emPixels * (static_cast<float>(def_.text.size()) + 2.0f);
    if (anchor.x + reach < 0 || anchor.y + reach < 0 ||
        anchor.x - reach > static_cast<float>(device.Width()) ||
        anchor.y - reach > static_cast<float>(device.Height()))
        return;
    const LabelRuns runs = SplitLabelRuns(def_.text);
    const TextOutline outline{def_.outlineColor, def_.outlineWidth * emPixels};
    const std::string_view text = def_.text;
    if (def_.coinForDollar && runs.count == 1 && text.size() > 1 && text.back() == '$') {
        DrawWithCoin(device, text.substr(0, text.size() - 1), anchor, up, emPixels, angle, outline,
                     toScreen.ApplyVector(def_.shadowOffset * def_.fontSize));
        return;
    }
    if (runs.count == 1) {
        if (def_.shadowColor.a > 0) {
            const Vector2 shift = toScreen.ApplyVector(def_.shadowOffset * def_.fontSize);
            device.DrawText(def_.text, anchor + shift, emPixels, def_.shadowColor, def_.alignment,
                            def_.verticalAlignment, angle);
        }
        device.DrawText(def_.text, anchor, emPixels, def_.color, def_.alignment, def_.verticalAlignment,
                        angle, outline);
        return;
    }
    // Runs side by side along the text's own axis: measure, then place each by its centre.
    const Vector2 upUnit = up * (1.0f / up.Length());
    const Vector2 rightUnit{-upUnit.y, upUnit.x};
    std::array<float, LabelRuns::kMax> widths{};
    float total = 0;
    for (int i = 0; i < runs.count; ++i) {
        widths[static_cast<size_t>(i)] = device
                                             .MeasureText(runs.runs[static_cast<size_t>(i)].text,
                                                          emPixels * runs.runs[static_cast<size_t>(i)].scale)
                                             .x;
        total += widths[static_cast<size_t>(i)];
    }
    float start = def_.alignment == TextAlign::Left    ? 0
                  : def_.alignment == TextAlign::Right ? -total
                                                       : -total * 0.5f;
    const Vector2 shadowShift =
        def_.shadowColor.a > 0 ? toScreen.ApplyVector(def_.shadowOffset * def_.fontSize) : Vector2{};
    for (int i = 0; i < runs.count; ++i) {
        const LabelRun& run = runs.runs[static_cast<size_t>(i)];
        const float width = widths[static_cast<size_t>(i)];
        // `upUnit` points up the text; a raised run moves along it.
        const Vector2 at = anchor + rightUnit * (start + width * 0.5f) + upUnit * (run.raise * emPixels);
        if (def_.shadowColor.a > 0)
            device.DrawText(run.text, at + shadowShift * run.scale, emPixels * run.scale, def_.shadowColor,
                            TextAlign::Center, def_.verticalAlignment, angle);
        device.DrawText(run.text, at, emPixels * run.scale, def_.color, TextAlign::Center,
                        def_.verticalAlignment, angle, outline);
        start += width;
    }
}

void TextLabel::DrawWithCoin(RenderDevice& device, std::string_view amount, Vector2 anchor, Vector2 up,
                             float emPixels, float angle, const TextOutline& outline,
                             Vector2 shadowShift) const {
    // The amount, then a coin where the "$" stood, the pair placed as the label's alignment says.
    const Vector2 upUnit = up * (1.0f / up.Length());
    const Vector2 rightUnit{-upUnit.y, upUnit.x};
    const float coin = kCoinEm * emPixels;
    const float width = device.MeasureText(amount, emPixels).x;
    const float total = width + coin;
    const float start = def_.alignment == TextAlign::Left    ? 0
                        : def_.alignment == TextAlign::Right ? -total
                                                             : -total * 0.5f;
    const Vector2 textAt = anchor + rightUnit * (start + width * 0.5f);
    if (def_.shadowColor.a > 0)
        device.DrawText(amount, textAt + shadowShift, emPixels, def_.shadowColor, TextAlign::Center,
                        def_.verticalAlignment, angle);
    device.DrawText(amount, textAt, emPixels, def_.color, TextAlign::Center, def_.verticalAlignment, angle,
                    outline);
    const Vector2 centre = anchor + rightUnit * (start + width + coin * 0.5f);
    const float r = coin * 0.46f;
    auto faded = [this](Color c) { return Color{c.r, c.g, c.b, c.a * def_.color.a}; };
    device.FillCircle(centre, r + outline.width, faded(def_.outlineColor));
    device.FillCircle(centre, r, faded(Color::Hex(0xC98A12)));
    device.FillCircle(centre + Vector2{0, -r * 0.06f}, r * 0.86f, faded(Color::Hex(0xF7C531)));
    device.FillRoundedRect({centre.x - r * 0.18f, centre.y - r * 0.56f, r * 0.36f, r * 1.0f}, r * 0.18f,
                           faded(Color::Hex(0xC98A12)));
}

// Text before the first caret is cut at each division sign; everything after it becomes one raised
// run, and the caret itself is left out. "8÷2^3" gives "8", "÷", "2" and a small "3".
LabelRuns SplitLabelRuns(std::string_view text) {
    LabelRuns out;
    auto push = [&](std::string_view part, float scale, float raise) {
        if (part.empty()) return;
        if (out.count == LabelRuns::kMax) {  // too many pieces: the rest goes with the last one
            LabelRun& last = out.runs[LabelRuns::kMax - 1];
            // Every part is a view into the same text, so the last run can be stretched to the new
            // part's end, taking in what lies between. "1÷2÷3÷4" has seven parts, so the sixth run
            // becomes "÷4" at the sign's scale.
            last.text = std::string_view(last.text.data(),
                                         static_cast<size_t>(part.data() + part.size() - last.text.data()));
            return;
        }
        out.runs[static_cast<size_t>(out.count++)] = {part, scale, raise};
    };
    constexpr std::string_view kDivide = "\u00F7";
    const size_t caret = text.find('^');
    const std::string_view body = caret == std::string_view::npos ? text : text.substr(0, caret);
    size_t from = 0;
    for (size_t at = body.find(kDivide); at != std::string_view::npos; at = body.find(kDivide, from)) {
        push(body.substr(from, at - from), 1, 0);
        push(body.substr(at, kDivide.size()), kDivideScale, 0);
        from = at + kDivide.size();
    }
    push(body.substr(from), 1, 0);
    if (caret != std::string_view::npos && caret + 1 < text.size())
        push(text.substr(caret + 1), kExponentScale, kExponentRaise);
    // An empty text or a lone "^" yields no parts; returning the text whole keeps the count at one
    // or more.
    if (out.count == 0) out.runs[static_cast<size_t>(out.count++)] = {text, 1, 0};
    return out;
}

}  // namespace ps
