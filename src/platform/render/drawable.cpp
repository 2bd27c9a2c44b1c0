#include "platform/render/drawable.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/renderer2d.h"

namespace ps {

Affine2 WorldMatrix2D(const Transform& transform) {
    const Affine& m = transform.localToWorldMatrix();
    // Affine2 takes its columns one after the other, so m[1][0] comes before m[0][1]; swapping
    // them would reverse rotations.
    return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.t.x, m.t.y};
}

Drawable::~Drawable() {
    if (registry_) registry_->Remove(*this);
}

void Drawable::SetSortingLayer(int layer) {
    if (layer == sortingLayer_) return;
    sortingLayer_ = layer;
    if (registry_) registry_->Resort(*this);
}

void Drawable::SetOrderInLayer(int order) {
    if (order == orderInLayer_) return;
    orderInLayer_ = order;
    if (registry_) registry_->Resort(*this);
}

void Drawable::OnEnable() {
    if (Renderer2D* renderer = engine().renderer()) renderer->Add(*this);
}

void Drawable::OnDisable() {
    if (registry_) registry_->Remove(*this);
}

}  // namespace ps
