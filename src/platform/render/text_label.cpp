#include "platform/render/text_label.h"

#include <cmath>

namespace ps {

TextLabel::TextLabel(TextLabelDef def) : Drawable(def.sortingLayer, def.orderInLayer), def_(std::move(def)) {}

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
    if (anchor.x + reach < 0 || anchor.y + reach < 0 || anchor.x - reach > device.Width() ||
        anchor.y - reach > device.Height())
        return;
    if (def_.shadowColor.a > 0) {
        const Vector2 shift = toScreen.ApplyVector(def_.shadowOffset * def_.fontSize);
        device.DrawText(def_.text, anchor + shift, emPixels, def_.shadowColor, def_.alignment,
                        def_.verticalAlignment, angle);
    }
    device.DrawText(def_.text, anchor, emPixels, def_.color, def_.alignment, def_.verticalAlignment, angle);
}

}  // namespace ps
