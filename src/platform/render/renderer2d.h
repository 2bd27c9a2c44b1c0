#pragma once
// Draws the world once per frame (Render phase): clears to the main camera's background, draws every
// enabled Drawable in (sortingLayer, orderInLayer, enable order), then the screen overlays, then ends
// the device frame (a window shows it). Systems added to the Render phase after this one draw nothing
// visible: screen drawing goes through RenderOverlay.
#include <cstdint>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/render/render_device.h"

namespace ps {

class Drawable;
class Engine;
class Scene;

class Renderer2D final : public FrameSystem {
  public:
    /// Joins `engine`'s Render phase and takes the drawables already enabled in its scene.
    /// One Renderer2D per scene; `device` must outlive it, and it must be destroyed before `engine`.
    Renderer2D(Engine& engine, RenderDevice& device);
    /// Leaves the Render phase and lets go of every drawable.
    ~Renderer2D() override;
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    void Tick(Engine& engine, FramePhase phase) override;

    RenderDevice& device() { return device_; }
    /// While false, frames are neither drawn nor ended (headless runs that only need the last frame).
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    /// Drawables drawn in the last frame.
    int drawnLastFrame() const { return drawnLastFrame_; }
    /// Registered drawables.
    int Count() const { return static_cast<int>(items_.size()) - holes_; }

  private:
    friend class Drawable;
    struct Item {
        int layer;
        int order;
        uint64_t sequence;
        Drawable* drawable;  // null: a hole left by a removal
    };
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Resort(Drawable& drawable);
    void SortIfNeeded();

    Engine& engine_;
    RenderDevice& device_;
    std::vector<Item> items_;
    uint64_t nextSequence_ = 0;
    int holes_ = 0;
    bool unsorted_ = false;
    bool drawing_ = true;
    int drawnLastFrame_ = 0;
};

}  // namespace ps
