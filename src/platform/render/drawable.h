#pragma once
// Base of the world renderers (shapes, text labels): a place in the draw order and a Draw call.
// Enabled drawables register with their scene's Renderer2D; nothing walks the scene each frame.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace ps {

class Renderer2D;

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
