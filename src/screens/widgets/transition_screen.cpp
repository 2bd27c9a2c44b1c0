#include "screens/widgets/transition_screen.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ps {

void TransitionScreen::Awake() {
    if (!slot.TakeIfFree(*this)) {
        ps::log::Warning("A second TransitionScreen on \"" + gameObject().name + "\" destroys its object");
        scene().Destroy(gameObject());
        return;
    }
    if (!canvasGroup) canvasGroup = GetComponent<ps::ui::CanvasGroup>();
    if (!canvasGroup) {
        ps::log::Error("TransitionScreen \"" + gameObject().name + "\" has no canvas group to fade");
        return;
    }
    canvasGroup->SetAlpha(0);
    canvasGroup->SetBlocksRaycasts(false);
}

void TransitionScreen::OnDestroy() {
    slot.Reset();
}

void TransitionScreen::StartTransition(std::function<void()> onFadeInCompleteEvent,
                                       std::function<void()> onFadeOutCompleteEvent) {
    // Finishing the one in flight runs its actions, so no scene switch is lost.
    if (sequence_.IsActive()) sequence_.Complete();
    if (!canvasGroup) {
        ps::log::Error("TransitionScreen \"" + gameObject().name +
                       "\" has no canvas group; switching without a fade");
        if (onFadeInCompleteEvent) onFadeInCompleteEvent();
        if (onFadeOutCompleteEvent) onFadeOutCompleteEvent();
        return;
    }
    ps::ui::CanvasGroup* group = canvasGroup;
    group->SetBlocksRaycasts(true);
    sequence_ = ps::tween::NewSequence(engine().tweens());
    sequence_.Append(ps::tween::FadeTo(*group, 1, fadeDuration))
        .AppendCallback([in = std::move(onFadeInCompleteEvent)] {
            if (in) in();
        })
        .Append(ps::tween::FadeTo(*group, 0, fadeDuration))
        .AppendCallback([this, group, out = std::move(onFadeOutCompleteEvent)] {
            // Released before the action, so an action that starts the next transition keeps its block.
            sequence_ = {};
            group->SetBlocksRaycasts(false);
            if (out) out();
        })
        .SetUnscaledTime()
        .SetTarget(gameObject());
}

TransitionScreen& BuildTransitionScreen(ps::Scene& scene, float fadeDuration, int sortingOrder,
                                        ps::Color colour) {
    ps::GameObject& root = scene.CreateObject("Transition Canvas");
    root.AddComponent<ps::ui::Canvas>().SetSortingOrder(sortingOrder);
    // Filled in by the callback below, which runs before CreateObject returns; the dereference at
    // the end relies on that.
    TransitionScreen* screen = nullptr;
    scene.CreateObject("Transition Screen", &root.transform(), [&](ps::GameObject& o) {
        // Anchors at opposite corners with no extra size make the cover fill the canvas at any
        // resolution.
        ps::ui::EnsureRectTransform(o).SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        o.AddComponent<ps::ui::Image>().SetColor(colour);
        screen = &o.AddComponent<TransitionScreen>();
        screen->canvasGroup = &o.AddComponent<ps::ui::CanvasGroup>();
        screen->fadeDuration = fadeDuration;
    });
    return *screen;
}

}  // namespace ps
