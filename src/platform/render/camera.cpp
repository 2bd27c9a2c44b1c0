#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

namespace {

/// Enabled cameras, earliest first.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::~Camera() {
    // The list holds plain pointers, so a camera must leave it before its memory goes; a second
    // removal does nothing.
    Camera::OnDisable();
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0) || !std::isfinite(size)) {
        log::Error("camera size must be a positive number, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetReferenceAspect(float aspect) {
    if (!(aspect >= 0) || !std::isfinite(aspect)) {
        log::Error("camera reference aspect must be 0 or a positive number, got " + std::to_string(aspect));
        return;
    }
    referenceAspect_ = aspect;
}

Vector2 Camera::pixelSize() const {
    if (pixelSizeOverride_.x > 0 && pixelSizeOverride_.y > 0) return pixelSizeOverride_;
    return engine().input().screenSize();
}

float Camera::aspect() const {
    const Vector2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 0.0f;
}

OrthoProjection Camera::Projection() const {
    return OrthoProjection{transform().position(), orthographicSize_, pixelSize(), referenceAspect_};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Projection().WorldToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return Projection().ScreenToWorld(screen);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    // Enabling again appends at the end, so after A, B a toggled A comes behind B and B becomes
    // main.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::MainOf(const Scene& scene) {
    for (Camera* camera : EnabledCameras())
        if (&camera->scene() == &scene) return camera;
    return nullptr;
}

}  // namespace ps
