#include "platform/render/renderer2d.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/render_overlay.h"

namespace ps {

namespace {

std::vector<std::pair<const Scene*, Renderer2D*>>& Registry() {
    static std::vector<std::pair<const Scene*, Renderer2D*>> registry;
    return registry;
}

}  // namespace

Renderer2D::Renderer2D(Engine& engine, RenderDevice& device) : engine_(engine), device_(device) {
    auto& registry = Registry();
    auto same = std::find_if(registry.begin(), registry.end(),
                             [&](const auto& e) { return e.first == &engine.scene(); });
    if (same != registry.end()) {
        log::Error("a second Renderer2D for one scene replaces the first");
        same->second = this;
    } else {
        registry.emplace_back(&engine.scene(), this);
    }
    items_.reserve(1024);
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
    auto& registry = Registry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [this](const auto& e) { return e.second == this; }),
        registry.end());
}

Renderer2D* Renderer2D::ForScene(const Scene& scene) {
    for (auto& [s, renderer] : Registry())
        if (s == &scene) return renderer;
    return nullptr;
}

void Renderer2D::Add(Drawable& drawable) {
    if (drawable.registry_ == this) return;
    drawable.registry_ = this;
    drawable.slot_ = static_cast<int>(items_.size());
    items_.push_back({drawable.sortingLayer_, drawable.orderInLayer_, nextSequence_++, &drawable});
    unsorted_ = true;
}

void Renderer2D::Remove(Drawable& drawable) {
    if (drawable.registry_ != this) return;
    if (drawable.slot_ >= 0 && drawable.slot_ < static_cast<int>(items_.size()) &&
        items_[drawable.slot_].drawable == &drawable) {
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
    if (holes_ > 0) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& i) { return !i.drawable; }),
                     items_.end());
        holes_ = 0;
    }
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
    device_.Begin(camera ? camera->backgroundColor() : Color::Black());
    drawnLastFrame_ = 0;
    if (camera) {
        OrthoProjection projection{camera->transform().position(), camera->orthographicSize(), screen};
        DrawContext context{device_, projection, projection.WorldToScreenMatrix()};
        // A drawable's Draw may enable or disable others: walk by index; removals only leave holes.
        for (size_t i = 0; i < items_.size(); ++i) {
            Drawable* drawable = items_[i].drawable;
            if (!drawable) continue;
            drawable->Draw(context);
            ++drawnLastFrame_;
        }
    }
    DrawRenderOverlays(engine, device_);
    device_.End();
}

}  // namespace ps
