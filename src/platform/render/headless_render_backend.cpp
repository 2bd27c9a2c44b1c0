#include "platform/render/headless_render_backend.h"

#include "platform/core/engine.h"

namespace ps {

std::unique_ptr<HeadlessRenderBackend> HeadlessRenderBackend::Create(Engine& engine,
                                                                     const HeadlessRenderOptions& options,
                                                                     std::string& error) {
    std::unique_ptr<HeadlessRenderBackend> backend(new HeadlessRenderBackend());
    backend->device_ = RenderDevice::CreateOffscreen(options.width, options.height, options.device, error);
    if (!backend->device_) return nullptr;
    engine.input().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    backend->renderer_ = std::make_unique<Renderer2D>(engine, *backend->device_);
    return backend;
}

bool HeadlessRenderBackend::SavePng(const std::string& path, std::string& error) {
    // Checked here because the device itself would read its pixels back whether or not a frame had
    // been finished.
    if (device_->FrameCount() == 0) {
        error = "no frame was drawn, so no screenshot was saved";
        return false;
    }
    return device_->SavePng(path, error);
}

bool SaveScreenshotAfterFrames(Engine& engine, int frames, const std::string& path, std::string& error,
                               const HeadlessRenderOptions& options, float dt) {
    if (frames < 1) {
        error = "the screenshot frame must be 1 or more, got " + std::to_string(frames);
        return false;
    }
    if (path.empty()) {
        error = "no file name given for the screenshot";
        return false;
    }
    if (engine.renderer()) {
        error = "this engine already draws through a renderer; save the screenshot from its device instead";
        return false;
    }
    auto backend = HeadlessRenderBackend::Create(engine, options, error);
    if (!backend) return false;
    backend->renderer().SetDrawing(false);
    for (int i = 1; i < frames; ++i) engine.RunFrame(dt);
    backend->renderer().SetDrawing(true);
    engine.RunFrame(dt);
    return backend->SavePng(path, error);
}

}  // namespace ps
