#include "platform/ui/canvas.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

namespace {

struct Registry {
    std::vector<Canvas*> canvases;
    Vector2 screen = kReferenceResolution;
    uint64_t sequence = 0;
    bool sorted = true;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Canvas::~Canvas() {
    Unregister();
}

void Canvas::Awake() {
    rectTransform().AttachCanvas(this);
}

RectTransform& Canvas::rectTransform() const {
    if (!rect_) rect_ = &EnsureRectTransform(gameObject());
    return *rect_;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return !(p && p->gameObject().GetComponentInParent<Canvas>());
}

void Canvas::OnEnable() {
    // Needs the rect_ that Awake has set.
    rect_->MarkDirty();
    Register();
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    registry().sorted = false;
}

void Canvas::SetReferenceResolution(Vector2 reference) {
    if (!(reference.x > 0 && reference.y > 0)) {
        log::Error("Canvas '" + gameObject().name + "': the reference resolution must be positive; kept " +
                   std::to_string(static_cast<int>(reference_.x)) + "x" +
                   std::to_string(static_cast<int>(reference_.y)));
        return;
    }
    reference_ = reference;
    if (rect_) rect_->MarkDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Clamp01(match);
    if (rect_) rect_->MarkDirty();
}

float Canvas::scaleFactor() const {
    return ScaleFactorForScreen(registry().screen, reference_, match_);
}

Rect Canvas::ApplyScreen(bool force) {
    const Vector2 screen = registry().screen;
    const float s = scaleFactor();
    // The remembered scale and size spare the Transform writes when neither has changed; force
    // rewrites them regardless.
    if (force || s != appliedScale_ || !(screen == appliedScreen_)) {
        appliedScale_ = s;
        appliedScreen_ = screen;
        const float z = transform().position().z;
        transform().SetPosition({screen.x * 0.5f, screen.y * 0.5f, z});
        transform().SetLocalRotation(Quaternion::Identity());
        transform().SetLocalScale({s, s, 1});
    }
    // The rect is in canvas units around the centre: a 1080x1920 screen at scale 0.5 gives a
    // 2160x3840 rect starting at (-1080, -1920).
    const Vector2 size = screen / s;
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::SetScreenSize(Vector2 size) {
    // Other sizes are dropped and the last usable one stays, so an empty screen does not reach the
    // scale or the division by it.
    if (size.x > 0 && size.y > 0) registry().screen = size;
}

Vector2 Canvas::screenSize() {
    return registry().screen;
}

std::span<Canvas* const> Canvas::ActiveCanvases() {
    Registry& r = registry();
    if (!r.sorted) {
        // Insertion sort: the list is short and this never allocates.
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_
                                                        : a->enableSequence_ < b->enableSequence_;
        };
        // Each canvas moves down past those that sort after it: orders 0, 10, 5 become 0, 5, 10.
        for (size_t i = 1; i < r.canvases.size(); ++i)
            for (size_t j = i; j > 0 && before(r.canvases[j], r.canvases[j - 1]); --j)
                std::swap(r.canvases[j], r.canvases[j - 1]);
        r.sorted = true;
    }
    return r.canvases;
}

void Canvas::Register() {
    if (registered_) return;
    Registry& r = registry();
    // A fresh number on each enable puts a re-enabled canvas above others of equal order.
    enableSequence_ = ++r.sequence;
    r.canvases.push_back(this);
    r.sorted = false;
    registered_ = true;
}

void Canvas::Unregister() {
    if (!registered_) return;
    Registry& r = registry();
    // Erasing keeps the order of the rest, so the sorted flag can stay as it is; registered_
    // ensures that find succeeds.
    r.canvases.erase(std::find(r.canvases.begin(), r.canvases.end(), this));
    registered_ = false;
}

}  // namespace ps::ui
