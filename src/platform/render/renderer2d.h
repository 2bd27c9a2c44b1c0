#pragma once
// Draws the world once per frame (Render phase): clears to the main camera's background, draws every
// enabled Drawable in (sortingLayer, orderInLayer, enable order), then the screen overlays, then ends
// the device frame (a window shows it).
//
// Where our own rasterizer draws, what stands still is drawn once: drawables whose footprint key has
// not changed for two frames, and that nothing drawn before them and still moving may cover, are kept
// as the device's still layer. While that set stays the same a frame starts as a copy of the layer and
// only the rest is drawn, in order, over it. Drawables kept there and the ones drawn over them touch no
// common pixel, so the picture is the one drawing all in order gives. Systems added to the Render phase after
// this one draw nothing visible: screen drawing goes through RenderOverlay.
#include <cstdint>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/render/render_device.h"
#include "platform/render/tile_mask.h"

namespace ps {

class Drawable;
struct DrawContext;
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
    /// Whether the still layer is used (on by default). Off, frames are drawn whole, and the layer
    /// is left as it was for when it is on again.
    void SetStillLayer(bool on) { stillLayer_ = on; }
    /// Drawables drawn in the last frame (those shown from the still layer included).
    int drawnLastFrame() const { return drawnLastFrame_; }
    /// Of those, how many came from the still layer without being drawn again.
    int fromLayerLastFrame() const { return fromLayerLastFrame_; }
    /// Registered drawables.
    int Count() const { return static_cast<int>(items_.size()) - holes_; }

  private:
    friend class Drawable;
    struct Item {
        int layer;
        int order;
        uint64_t sequence;
        Drawable* drawable;   // null: a hole left by a removal
        uint64_t key = 0;     // last footprint key (mixed with the frame's), 0: none
        int stillFrames = 0;  // frames the key has stayed the same
        bool inLayer = false;
    };
    struct Kept {
        const Drawable* drawable;
        uint64_t key;
    };
    /// Draws the items in order, with the still layer where it can.
    void DrawWithLayer(DrawContext& context, uint64_t frameKey);
    void DrawItems(DrawContext& context, bool layered, bool inLayer);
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
    int fromLayerLastFrame_ = 0;
    std::vector<Kept> kept_, wanted_;  // what the device's still layer holds / would hold this frame
    bool layerHeld_ = false;
    uint64_t lastFrameKey_ = 0;
    bool stillLayer_ = true;
    TileMask tiles_;  // what is drawn over the layer, so far in this frame's walk
};

}  // namespace ps
