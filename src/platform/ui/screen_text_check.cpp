#include "platform/ui/screen_text_check.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/i18n/strings.h"
#include "platform/i18n/words.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace ps::ui {

namespace {

// Measures are whole pixels: a text may touch its box's edge by this much (reference pixels).
constexpr float kSlack = 1.5f;

std::string Pixels(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

std::vector<ScreenTextProblem> CheckTextFit(UiPainter& painter, Vector2 screenSize, float readableSize) {
    std::vector<ScreenTextProblem> out;
    Canvas::SetScreenSize(screenSize);
    WalkCanvases([&](Graphic& g, const GroupState& state) {
        Text* text = dynamic_cast<Text*>(&g);
        if (!text || text->text().empty() || state.alpha <= 0 || text->color().a <= 0) return;
        const Affine2 m = WorldMatrix2D(text->transform());
        // Screen pixels per reference pixel, as Draw reads them (a shrink animation's scale included).
        const float scale = std::sqrt(m.c * m.c + m.d * m.d);
        if (!(scale > 0)) return;
        const Rect box = text->rectTransform().rect();
        const Text::Fit fit = text->Measure(painter, scale);
        const auto report = [&](std::string what) {
            out.push_back({ObjectPath(text->gameObject()), text->text(), std::move(what)});
        };
        if (fit.width > box.width + kSlack)
            report("is " + Pixels(fit.width) + " wide in a box of " + Pixels(box.width));
        if (fit.height > box.height + kSlack)
            report("is " + Pixels(fit.height) + " high in a box of " + Pixels(box.height));
        if (fit.fontSize < text->fontSize() && fit.fontSize < readableSize - 0.01f)
            report("shrank to " + Pixels(fit.fontSize) + " from " + Pixels(text->fontSize()) +
                   ", below the readable " + Pixels(readableSize));
    });
    return out;
}

std::vector<ScreenTextProblem> FindUntranslatedTexts(const i18n::Strings& strings) {
    std::vector<ScreenTextProblem> out;
    const auto words = i18n::TableWords(strings.CurrentTable());
    WalkCanvases([&](Graphic& g, const GroupState& state) {
        Text* text = dynamic_cast<Text*>(&g);
        if (!text || text->text().empty() || state.alpha <= 0 || text->color().a <= 0) return;
        if (const LocalizedText* localized = text->gameObject().GetComponent<LocalizedText>();
            localized && localized->shown() == text->text())
            return;
        for (std::string_view word : i18n::WordsOf(text->text()))
            if (!words.count(word)) {
                out.push_back({ObjectPath(text->gameObject()), text->text(),
                               "is not from the " + strings.Language() + " string table (\"" +
                                   std::string(word) + "\")"});
                return;
            }
    });
    return out;
}

}  // namespace ps::ui
