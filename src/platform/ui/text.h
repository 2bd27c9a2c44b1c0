#pragma once
// A text label on a canvas, aligned inside its rect. The font size is in reference pixels and
// scales with the canvas; the text turns with the element. Drawn in the game's one (bold) font.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_painter.h"

namespace ps::ui {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    float fontSize() const { return fontSize_; }
    /// Font height in reference pixels; values below 1 become 1.
    void SetFontSize(float size) { fontSize_ = size >= 1 ? size : 1; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    void Draw(const UiDrawContext& ctx, UiPainter& painter) override;

private:
    std::string text_;
    float fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace ps::ui
