#pragma once
// A headless scene drawn by the real render device at `width` x `height`: a camera clearing to
// `background` and one canvas over it, for tests that read back how UI is drawn.
#include <memory>
#include <string>

#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_renderer.h"

namespace ps::test {

struct OffscreenCanvas {
    OffscreenCanvas(int width, int height, Color background)
        : backend(HeadlessRenderBackend::Create(runner.engine(), {.width = width, .height = height}, error)),
          ui(runner.engine()) {
        GameObject& cam = runner.scene().CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetBackgroundColor(background);
        canvas = &runner.scene().CreateObject("Canvas").AddComponent<ui::Canvas>().transform();
    }

    HeadlessRunner runner;
    std::string error;  // why the backend could not be made
    std::unique_ptr<HeadlessRenderBackend> backend;
    ui::UiRenderer ui;
    Transform* canvas = nullptr;
};

}  // namespace ps::test
