#include "screens/widgets/button_dressing.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace ps {

Color ButtonDressing::Shown(const ui::Image& image) {
    const Color c = image.color();
    const Color s = image.sprite() ? image.sprite()->color : Color::White();
    return {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a};
}

Color ButtonDressing::LipOf(Color shown) {
    if (shown.a >= 1) return Color::Lerp(shown, Color::Black(), kLipShade);
    return Color::Black().WithAlpha(kLipShade * shown.a);
}

Color ButtonDressing::GlossOf(Color shown) {
    if (shown.a >= 1) return Color::Lerp(shown, Color::White(), kGlossLight);
    return Color::White().WithAlpha(kGlossLight * shown.a);
}

void ButtonDressing::Refresh(bool always) {
    if (!body) return;
    const Color shown = Shown(*body);
    if (shown == followed_ && !always) return;
    const bool faded = shown.a != followed_.a || always;
    followed_ = shown;
    if (lip) lip->SetColor(LipOf(shown));
    if (gloss) gloss->SetColor(GlossOf(shown));
    if (faded) FadeOthers(transform(), shown.a);
}

void ButtonDressing::FadeOthers(Transform& under, float alpha) {
    for (int i = 0; i < under.childCount(); ++i) {
        Transform& child = *under.GetChild(i);
        for (const auto& component : child.gameObject().components())
            if (auto* graphic = dynamic_cast<ui::Graphic*>(component.get());
                graphic && graphic != lip && graphic != gloss)
                graphic->SetTint(graphic->tint().WithAlpha(alpha));
        FadeOthers(child, alpha);
    }
}

}  // namespace ps
