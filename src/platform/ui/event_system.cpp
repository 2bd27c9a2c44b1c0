#include "platform/ui/event_system.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raycast.h"

namespace ps::ui {

namespace {

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// First object from `from` upwards with an enabled H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls `call` on every enabled component of `target` implementing H (components added meanwhile included).
template <class H, class F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    const auto& comps = target->components();
    // Indexed, with the size read again each round, because a handler may add components and so
    // invalidate iterators.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

ObjectRef RefOf(GameObject* go) {
    return go ? go->Ref() : ObjectRef{};
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(&engine) {
    // The canvases' screen is shared by the process: lay them out for this engine's screen from the
    // start, not for the screen of an engine that came before.
    Canvas::SetScreenSize(engine.input().screenSize());
    engine.Attach(*this);
    engine.AddSystem(FramePhase::BeforeUpdate, *this);
}

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    if (!engine_) return;
    engine_->RemoveSystem(*this);
    engine_->Detach(*this);
}

void EventSystem::Tick(Engine& engine, FramePhase phase) {
    if (phase != FramePhase::BeforeUpdate) return;
    const Input& in = engine.input();
    Process({.position = in.pointerPosition(),
             .down = in.GetPointerDown(),
             .held = in.GetPointer() && !in.GetPointerDown(),
             .up = in.GetPointerUp(),
             .screenSize = in.screenSize()});
}

void EventSystem::Process(const PointerInput& input) {
    // Comes first so that the raycast below works with this frame's screen size.
    Canvas::SetScreenSize(input.screenSize);
    // Cleared here rather than in Release, so world code can still see in the release frame that
    // the UI owned the press.
    if (!pressing_ && !input.down) takenByUI_ = false;

    data_.delta = hasLastPosition_ ? input.position - lastPosition_ : Vector2{};
    data_.position = input.position;
    lastPosition_ = input.position;
    hasLastPosition_ = true;

    Graphic* hitGraphic = RaycastTopmost(input.position);
    GameObject* hit = hitGraphic ? &hitGraphic->gameObject() : nullptr;
    overUI_ = hit != nullptr;
    data_.pointerCurrentRaycast = hit;

    UpdateHover(hit);
    // A down while a press is still open means the release came first in this frame (a quick re-tap).
    bool upUsed = false;
    if (input.down && pressing_) {
        Move(hit);
        Release(hit);
        // This up belonged to the old press; the new one must stay open for a later up.
        upUsed = input.up;
    }
    // With no press open, down and up in one frame run Press and then Release, so a very short tap
    // is not lost.
    if (input.down) Press(hit);
    const bool releases = input.up && !upUsed;
    if (pressing_) Move(hit);
    if (pressing_ && releases) Release(hit);
    // Objects can be destroyed between frames, so no plain pointer is kept.
    data_.pointerCurrentRaycast = nullptr;
    data_.pointerPress = data_.pointerDrag = data_.pointerEnter = nullptr;
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* old = hovered_.Get();
    if (old == hit) return;
    // The deepest object that is above (or is) both the old and the new hit stays entered.
    GameObject* common = nullptr;
    if (old && hit)
        for (Transform* t = &old->transform(); t && !common; t = t->parent())
            if (hit->transform().IsChildOf(*t)) common = &t->gameObject();
    data_.pointerEnter = hit;
    // Exits run upwards before any enter: moving from Panel/A/Icon to Panel/B leaves Icon and A,
    // enters B and does not touch Panel.
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
        Execute<IPointerExitHandler>(&t->gameObject(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    hovered_ = RefOf(hit);
    for (Transform* t = hit ? &hit->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
        Execute<IPointerEnterHandler>(&t->gameObject(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* hit) {
    pressing_ = true;
    dragging_ = false;
    // A hit counts even without a handler, so a plain graphic shields the world behind it.
    takenByUI_ = hit != nullptr;
    data_.pressPosition = data_.position;
    // The jump to the press point must not count as drag movement.
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;

    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    GameObject* dragTarget = FindHandler<IDragHandler>(hit);
    // When nothing up the chain handles down, the click target takes the press, so its pointer-up
    // handler is still called.
    GameObject* pressTarget = downTarget ? downTarget : clickTarget;
    press_ = RefOf(pressTarget);
    click_ = RefOf(clickTarget);
    drag_ = RefOf(dragTarget);
    data_.pointerPress = pressTarget;
    data_.pointerDrag = dragTarget;
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(GameObject* /*hit*/) {
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    // eligibleForClick lets this happen once per press, even without a drag target, and moving
    // back does not restore the click. With a threshold of 10, going from (100, 100) to (106, 108)
    // is a distance of 10 and crosses it.
    if (!dragging_ && Vector2::Distance(data_.position, data_.pressPosition) >= dragThreshold_ &&
        data_.eligibleForClick) {
        data_.eligibleForClick = false;
        if (GameObject* drag = drag_.Get()) {
            dragging_ = true;
            data_.dragging = true;
            // The pressed object loses the press to the drag (a button inside a scroll view).
            if (GameObject* press = press_.Get(); press && press != drag) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
                press_ = {};
                data_.pointerPress = nullptr;
            }
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        }
    }
    // The frame that begins the drag also delivers its movement here; a still pointer sends
    // nothing.
    if (dragging_ && !(data_.delta == Vector2{})) {
        if (GameObject* drag = drag_.Get())
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::Release(GameObject* hit) {
    GameObject* press = press_.Get();
    GameObject* click = click_.Get();
    data_.pointerPress = press;
    data_.pointerDrag = drag_.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Searched upwards from the release hit, so letting go over a child without its own click
    // handler still matches.
    if (data_.eligibleForClick && click && FindHandler<IPointerClickHandler>(hit) == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (dragging_)
        if (GameObject* drag = drag_.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Reset last, so that OnEndDrag still sees data_.dragging set.
    pressing_ = false;
    dragging_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = click_ = drag_ = {};
}

}  // namespace ps::ui
