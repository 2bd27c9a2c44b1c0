/*
 * Polls the camera's pixel size every frame, so a resized or rotated screen needs no event.
 */
#include "battle/controllers/dynamic_camera_size_controller.h"

#include "platform/render/camera.h"

namespace ps {

void DynamicCameraSizeController::Start() {
    if (!camera) camera = GetComponent<ps::Camera>();
    SetSize();
}

void DynamicCameraSizeController::Update() {
    SetSize();
}

void DynamicCameraSizeController::SetSize() {
    if (!camera) return;
    const ps::Vector2 screen = camera->pixelSize();
    if (!(screen.x > 0) || !(screen.y > 0)) return;  // a minimised window: keep the last size
    // Orthographic size is half the visible height: 20 units across 1080 × 1920 pixels give 20 ×
    // 1.778 × 0.5 = 17.8.
    adjustedSize = widthToBeSeen * (screen.y / screen.x) * 0.5f;
    camera->SetOrthographicSize(adjustedSize);
}

}  // namespace ps
