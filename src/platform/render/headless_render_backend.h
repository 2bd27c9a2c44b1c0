#pragma once
// Drawing without a display: the same Renderer2D on an offscreen software surface, so tests, tools and
// --screenshot runs can save any frame as a PNG.
#include <memory>
#include <string>

#include "platform/render/render_device.h"
#include "platform/render/renderer2d.h"

namespace ps {

class Engine;

struct HeadlessRenderOptions {
    int width = 540;  ///< pixels of the offscreen image (portrait by default)
    int height = 960;
    RenderDeviceOptions device{};
};

class HeadlessRenderBackend {
  public:
    /// Adds an offscreen Renderer2D to `engine` and sets Input's screen size to the image size.
    /// Destroy the backend before the engine.
    /// nullptr and `error` for a bad size or a missing font.
    static std::unique_ptr<HeadlessRenderBackend> Create(Engine& engine, const HeadlessRenderOptions& options,
                                                         std::string& error);
    HeadlessRenderBackend(const HeadlessRenderBackend&) = delete;
    HeadlessRenderBackend& operator=(const HeadlessRenderBackend&) = delete;

    RenderDevice& device() { return *device_; }
    Renderer2D& renderer() { return *renderer_; }
    /// Writes the last drawn frame as a PNG; false and `error` when nothing was drawn yet or writing fails.
    bool SavePng(const std::string& path, std::string& error);

  private:
    HeadlessRenderBackend() = default;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Renderer2D> renderer_;
};

/// Runs `frames` frames of `dt` seconds on `engine`, draws the last one offscreen and saves it to `path`
/// (what `--screenshot FILE --frames N` does without a window). Earlier frames are not drawn.
/// The engine must not draw through another backend already. False and `error` for frames < 1, a bad size,
/// a missing font, such a backend, or a failed write.
bool SaveScreenshotAfterFrames(Engine& engine, int frames, const std::string& path, std::string& error,
                               const HeadlessRenderOptions& options = {}, float dt = 1.0f / 60.0f);

}  // namespace ps
