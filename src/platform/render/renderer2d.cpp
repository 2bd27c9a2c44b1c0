#include "platform/render/renderer2d.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/draw_key.h"
#include "platform/render/drawable.h"
#include "platform/render/render_overlay.h"

namespace ps {

Renderer2D::Renderer2D(Engine& engine, RenderDevice& device) : engine_(engine), device_(device) {
    engine.Attach(*this);
    items_.reserve(1024);
    kept_.reserve(1024);
    wanted_.reserve(1024);
    tiles_.Reset(device.Width(), device.Height());  // its room, before the first frame needs it
    for (Drawable* drawable : engine.scene().FindObjectsOfType<Drawable>())
        if (drawable->isActiveAndEnabled() && !drawable->registry_) Add(*drawable);
    engine.AddSystem(FramePhase::Render, *this);
}

Renderer2D::~Renderer2D() {
    engine_.RemoveSystem(*this);
    for (Item& item : items_)
        if (item.drawable) {
            item.drawable->registry_ = nullptr;
            item.drawable->slot_ = -1;
        }
    engine_.Detach(*this);
}

void Renderer2D::Add(Drawable& drawable) {
    if (drawable.registry_ == this) return;
    drawable.registry_ = this;
    drawable.slot_ = static_cast<int>(items_.size());
    // A drawable removed and added again gets a new sequence, so it then draws after its equals in
    // layer and order.
    items_.push_back({drawable.sortingLayer_, drawable.orderInLayer_, nextSequence_++, &drawable});
    unsorted_ = true;
}

void Renderer2D::Remove(Drawable& drawable) {
    if (drawable.registry_ != this) return;
    if (drawable.slot_ >= 0 && drawable.slot_ < static_cast<int>(items_.size()) &&
        items_[drawable.slot_].drawable == &drawable) {
        // Erasing here would shift later items, making their slots wrong and disturbing a Tick
        // loop in progress. The blank entry stays until the next sort.
        items_[drawable.slot_].drawable = nullptr;
        ++holes_;
        unsorted_ = true;
    }
    drawable.registry_ = nullptr;
    drawable.slot_ = -1;
}

void Renderer2D::Resort(Drawable& drawable) {
    if (drawable.registry_ != this) return;
    Item& item = items_[drawable.slot_];
    item.layer = drawable.sortingLayer_;
    item.order = drawable.orderInLayer_;
    unsorted_ = true;
}

void Renderer2D::SortIfNeeded() {
    if (!unsorted_) return;
    unsorted_ = false;
    // Holes must go before the slot loop below, which dereferences the drawable of every item.
    if (holes_ > 0) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& i) { return !i.drawable; }),
                     items_.end());
        holes_ = 0;
    }
    // Layer outranks order: layer 0 with order 5 draws before, and so beneath, layer 1 with order
    // 0.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (size_t i = 0; i < items_.size(); ++i) items_[i].drawable->slot_ = static_cast<int>(i);
}

void Renderer2D::Tick(Engine& engine, FramePhase phase) {
    if (phase != FramePhase::Render || !drawing_) return;
    SortIfNeeded();
    Camera* camera = Camera::MainOf(engine.scene());
    const Vector2 screen{static_cast<float>(device_.Width()), static_cast<float>(device_.Height())};
    const Color background = camera ? camera->backgroundColor() : Color::Black();
    drawnLastFrame_ = fromLayerLastFrame_ = 0;
    if (!camera) {
        device_.Begin(background);
    } else {
        OrthoProjection projection{camera->transform().position(), camera->orthographicSize(), screen,
                                   camera->referenceAspect()};
        DrawContext context{device_, projection, projection.WorldToScreenMatrix()};
        if (stillLayer_ && device_.UsesOwnRasterizer()) {
            // Whatever moves the whole picture: the view, the drawing area and its place, the background.
            const Vector2 out = device_.OutputSize();
            DrawKey frame;
            frame.Add(context.worldToScreen).Add(screen).Add(out).Add(background);
            frame.Add(static_cast<int>(device_.Antialias()));
            DrawWithLayer(context, frame.Value());
        } else {
            device_.Begin(background);
            DrawItems(context, false, false);
        }
    }
    DrawRenderOverlays(engine, device_);
    device_.End();
}

void Renderer2D::DrawItems(DrawContext& context, bool layered, bool inLayer) {
    // A drawable's Draw may enable or disable others: walk by index; removals only leave holes.
    for (size_t i = 0; i < items_.size(); ++i) {
        Drawable* drawable = items_[i].drawable;
        if (!drawable || (layered && items_[i].inLayer != inLayer)) continue;
        drawable->Draw(context);
        ++drawnLastFrame_;
    }
}

void Renderer2D::DrawWithLayer(DrawContext& context, uint64_t frameKey) {
    constexpr int kStillFrames = 2;  // unchanged this long before it is kept
    constexpr size_t kWorthKeeping = 16;
    const Color background = Camera::MainOf(engine_.scene())->backgroundColor();
    // The whole picture moved (a pan, a zoom): nothing stands still, and nothing is worth asking.
    if (frameKey != lastFrameKey_) {
        lastFrameKey_ = frameKey;
        for (Item& item : items_) {
            item.key = 0;
            item.stillFrames = 0;
            item.inLayer = false;
        }
        device_.Begin(background);
        DrawItems(context, false, false);
        return;
    }
    // Which drawables stand still, and which of those nothing still moving below them may cover.
    tiles_.Reset(device_.Width(), device_.Height());
    wanted_.clear();
    for (Item& item : items_) {
        item.inLayer = false;
        if (!item.drawable) continue;
        DrawFootprint footprint;
        if (!item.drawable->Footprint(context, footprint)) {
            item.key = 0;
            item.stillFrames = 0;
            tiles_.MarkAll();
            continue;
        }
        const uint64_t key = DrawKey().Add(footprint.key).Add(frameKey).Value();
        item.stillFrames = key == item.key ? item.stillFrames + 1 : 0;
        item.key = key;
        if (item.stillFrames >= kStillFrames && !tiles_.Touches(footprint.box)) {
            item.inLayer = true;
            wanted_.push_back({item.drawable, key});
        } else {
            tiles_.Mark(footprint.box);
        }
    }
    const bool same =
        layerHeld_ && wanted_.size() == kept_.size() &&
        std::equal(wanted_.begin(), wanted_.end(), kept_.begin(),
                   [](const Kept& a, const Kept& b) { return a.drawable == b.drawable && a.key == b.key; });
    if (same && device_.BeginFromLayer()) {
        fromLayerLastFrame_ = static_cast<int>(kept_.size());
        drawnLastFrame_ += fromLayerLastFrame_;
        DrawItems(context, true, false);
        return;
    }
    device_.Begin(background);
    if (wanted_.size() < kWorthKeeping) {
        layerHeld_ = false;
        device_.DropLayer();
        DrawItems(context, false, false);
        return;
    }
    DrawItems(context, true, true);
    device_.SaveLayer();
    kept_.swap(wanted_);
    layerHeld_ = true;
    DrawItems(context, true, false);
}

}  // namespace ps
