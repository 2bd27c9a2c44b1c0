#pragma once
// Base of the world renderers (shapes, text labels): a place in the draw order and a Draw call.
// Enabled drawables register with their scene's Renderer2D; nothing walks the scene each frame.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace ps {

class Renderer2D;

/// Where a drawable's pixels land this frame, for Renderer2D's still layer.
struct DrawFootprint {
    uint64_t key = 0;  ///< changes whenever its pixels would (place on screen, shape, colours, text)
    RectF box;         ///< drawing-area pixels holding every pixel it touches, soft edges included
};

class Drawable : public Component {
  public:
    ~Drawable() override;

    /// Drawn in ascending sortingLayer, then orderInLayer, then the order they were enabled in.
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer);
    int orderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order);

    /// Draws into `context` at the object's world transform. Called by Renderer2D only.
    virtual void Draw(DrawContext& context) = 0;
    /// Fills `out` for what Draw(context) would draw now, without drawing. False: no such promise
    /// (the drawable is then drawn every frame, and so is everything drawn after it that it may cover).
    virtual bool Footprint(const DrawContext& context, DrawFootprint& out) const {
        (void)context;
        (void)out;
        return false;
    }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    Drawable(int sortingLayer, int orderInLayer) : sortingLayer_(sortingLayer), orderInLayer_(orderInLayer) {}

  private:
    friend class Renderer2D;
    int sortingLayer_ = 0;
    int orderInLayer_ = 0;
    Renderer2D* registry_ = nullptr;  // set while registered
    int slot_ = -1;                   // index in the registry's list
};

}  // namespace ps
