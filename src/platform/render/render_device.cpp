#include "platform/render/render_device.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/log/log.h"
#include "platform/render/font_locator.h"
#include "platform/render/gl_renderer_name.h"
#include "platform/render/gpu_probe.h"
#include "platform/render/pixel_span.h"
#include "platform/render/png_writer.h"
#include "platform/render/shape_path.h"
#include "platform/render/software_rasterizer.h"

namespace ps {

namespace {

constexpr size_t kMaxBatchVertices = 1 << 16;
#ifdef __EMSCRIPTEN__
constexpr bool kPageCanvas = true;
#else
constexpr bool kPageCanvas = false;
#endif
constexpr int kMaxOffscreenSide = 16384;

/// Maps a local y-up frame centred on `centre` to pixels.
Affine2 PixelFrame(Vector2 centre) {
    // Local (x, y) lands on (centre.x + x, centre.y - y), which turns the y axis over.
    return Affine2{1, 0, 0, -1, centre.x, centre.y};
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// Whether an OpenGL renderer string names a rasterizer that runs on the CPU.
bool IsSoftwareGl(std::string_view glName) {
    const std::string name = Lower(glName);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr ", "swiftshader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

const char* BackendName(RenderBackend backend) {
    switch (backend) {
        case RenderBackend::Gpu:
            return "gpu";
        case RenderBackend::Software:
            return "software";
        case RenderBackend::Auto:
            break;
    }
    return "auto";
}

}  // namespace

// Ignores case, so "GPU" works like "gpu". Any other word gives nullopt rather than a default,
// which leaves the choice to the caller.
std::optional<RenderBackend> ParseRenderBackend(std::string_view text) {
    const std::string name = Lower(text);
    if (name == "auto") return RenderBackend::Auto;
    if (name == "gpu") return RenderBackend::Gpu;
    if (name == "software") return RenderBackend::Software;
    return std::nullopt;
}

RenderDevice::RenderDevice(SDL_Renderer* renderer_, SDL_Surface* surface_, bool software_, bool present_)
    : renderer(renderer_), surface(surface_), software(software_), present(present_) {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    viewport = {0, 0, w, h};
    batch.vertices.reserve(4096);
    batch.indices.reserve(8192);
    scratchPath.reserve(256);
}

// Tears down in order of dependence: the text cache, the renderer that draws into the surface, the
// surface, then the frame texture before the presenter that made it. A surface borrowed from the
// window is left to SDL, which owns it.
RenderDevice::~RenderDevice() {
    text.reset();  // textures go before their renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface && ownsSurface) SDL_FreeSurface(surface);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (presenter) SDL_DestroyRenderer(presenter);
}

std::unique_ptr<RenderDevice> RenderDevice::Finish(std::unique_ptr<RenderDevice> device,
                                                   const RenderDeviceOptions& options, std::string& error) {
    device->antialias = options.antialias;
    device->fontPath = options.fontPath;
    if (device->fontPath.empty()) {
        auto found = FindDefaultFont(error);
        if (!found) return nullptr;
        device->fontPath = *found;
    }
    if (device->window && !device->MakeFrameSurface(error)) {
        // Some window systems give no usable surface: show our frames through SDL's renderer instead.
        log::Warning(error + "; frames are shown through SDL's renderer");
        device->presenter = SDL_CreateRenderer(device->window, -1, 0);
        device->window = nullptr;
        if (!device->presenter) {
            error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
            return nullptr;
        }
    }
    if (device->window) return device;
    if (device->presenter) return device->MakeFrameSurface(error) ? std::move(device) : nullptr;
    device->ReserveLayer();
    device->text = TextCache::Create(device->renderer, device->fontPath, error, device->surface != nullptr);
    if (!device->text) return nullptr;
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height,
                                                            const RenderDeviceOptions& options,
                                                            std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxOffscreenSide || height > kMaxOffscreenSide) {
        error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range (1 to " + std::to_string(kMaxOffscreenSide) + " pixels a side)";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        // No device owns the surface yet, so it is freed by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return Finish(std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface, true, false)), options,
                  error);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window,
                                                            const RenderDeviceOptions& options,
                                                            std::string& error) {
    // Without a GPU any SDL renderer runs on the CPU, and our rasterizer would draw the frames anyway:
    // go straight to the window's surface and never load OpenGL.
    if (options.backend != RenderBackend::Gpu && !GpuLikely(SDL_GetCurrentVideoDriver())) {
        log::Info(
            std::string("renderer: none made (no GPU here); frames drawn by our own rasterizer into the "
                        "window's surface (render.backend ") +
            BackendName(options.backend) + ")");
        std::unique_ptr<RenderDevice> device(new RenderDevice(nullptr, nullptr, true, true));
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        device->window = window;
        return Finish(std::move(device), options, error);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string sdlName = info.name ? info.name : "unknown";
    const std::string glName = sdlName.rfind("opengl", 0) == 0 ? GlRendererName() : std::string();
    const bool cpu = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || IsSoftwareGl(glName);
    const bool own =
        options.backend == RenderBackend::Software || (options.backend == RenderBackend::Auto && cpu);
    int refresh = 0;
    if (info.flags & SDL_RENDERER_PRESENTVSYNC) {
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0)
            refresh = mode.refresh_rate;
    }
    log::Info("renderer: " + sdlName + (glName.empty() ? "" : " (" + glName + ")") +
              (cpu ? ", on the CPU" : ", on a GPU") + "; frames drawn by " +
              (own ? "our own rasterizer" : "SDL's renderer") + " (render.backend " +
              BackendName(options.backend) + ")" +
              (refresh > 0 ? "; vsync at " + std::to_string(refresh) + " Hz" : ""));
    std::unique_ptr<RenderDevice> device;
    if (own) {
        device.reset(new RenderDevice(renderer, nullptr, true, true));
        device->renderer = nullptr;  // the frame surface and its renderer come in Finish
        if (!cpu || kPageCanvas) {
            // Asked for on a GPU, or a browser's canvas (which has no surface of our pixel format):
            // shown through SDL's renderer, vsync and all.
            device->presenter = renderer;
        } else {
            // Straight into the window's own surface, shown without OpenGL (X11 shared memory).
            SDL_DestroyRenderer(renderer);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            device->window = window;
            refresh = 0;
        }
    } else {
        device.reset(new RenderDevice(renderer, nullptr, cpu, true));
    }
    device->vsyncRefresh = refresh;
    return Finish(std::move(device), options, error);
}

bool RenderDevice::MakeFrameSurface(std::string& error) {
    text.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface && ownsSurface) SDL_FreeSurface(surface);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    renderer = nullptr;
    surface = nullptr;
    frameTexture = nullptr;
    if (window) {
        surface = SDL_GetWindowSurface(window);
        ownsSurface = false;
        // Our rasterizer writes 32-bit pixels with red, green and blue where ARGB8888 has them.
        const SDL_PixelFormat* f = surface ? surface->format : nullptr;
        if (!f || f->BytesPerPixel != 4 || f->Rmask != 0x00FF0000u || f->Gmask != 0x0000FF00u ||
            f->Bmask != 0x000000FFu) {
            error = std::string("cannot draw into the window's surface: ") +
                    (f ? "its pixel format is " + std::string(SDL_GetPixelFormatName(f->format))
                       : SDL_GetError());
            return false;
        }
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(presenter, &w, &h);
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
        ownsSurface = true;
        if (surface)
            frameTexture = SDL_CreateTexture(presenter, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
        if (!frameTexture) {
            error = std::string("cannot make the window's frame texture: ") + SDL_GetError();
            return false;
        }
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot draw into the window's frame: ") + SDL_GetError();
        return false;
    }
    if (viewport.w <= 0 || viewport.h <= 0) viewport = {0, 0, surface->w, surface->h};
    SDL_RenderSetViewport(renderer, &viewport);
    text = TextCache::Create(renderer, fontPath, error, true);
    ReserveLayer();
    return text != nullptr;
}

// Puts the finished frame surface on screen, either directly as the window's surface or as a
// texture drawn over the presenter's whole output.
void RenderDevice::Show() {
    // SDL queues render commands, so text drawn through the renderer may not be in the pixels
    // until this runs.
    SDL_RenderFlush(renderer);
    if (window) {
        SDL_UpdateWindowSurface(window);
        return;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SDL_UpdateTexture(frameTexture, nullptr, surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_RenderCopy(presenter, frameTexture, nullptr, nullptr);
    SDL_RenderPresent(presenter);
}

// The size of what is visible on screen, asked from the window or presenter if there is one.
// During a resize this can differ from the frame surface, which is how SetViewport notices the
// change.
Vector2 RenderDevice::OutputSize() const {
    int w = 0, h = 0;
    if (window)
        SDL_GetWindowSizeInPixels(window, &w, &h);
    else
        SDL_GetRendererOutputSize(presenter ? presenter : renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderDevice::SetViewport(const SDL_Rect& area) {
    // Waiting triangles are relative to the old viewport and must be drawn before it moves.
    Flush();
    viewport = area;
    // The text cache is the last thing MakeFrameSurface creates, so its presence means that
    // `surface` is valid for the comparison below.
    if ((presenter || window) && text) {
        // The window changed size: the frame surface follows it.
        const Vector2 out = OutputSize();
        std::string error;
        if ((static_cast<int>(out.x) != surface->w || static_cast<int>(out.y) != surface->h) &&
            !MakeFrameSurface(error))
            log::Error(error);
    }
    if (renderer) SDL_RenderSetViewport(renderer, &viewport);
}

// Starts a frame with the whole viewport in the clear colour and any bars around it in black. A
// second call before End does nothing, so it cannot wipe what has been drawn.
void RenderDevice::Begin(Color clear) {
    if (inFrame) return;
    inFrame = true;
    clipped = false;
    // A clip left from the last frame would otherwise still cut off drawing in this one.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color c = ToSdlColor(clear);
    const Vector2 out = OutputSize();
    const bool letterboxed = viewport.x != 0 || viewport.y != 0 || viewport.w != static_cast<int>(out.x) ||
                             viewport.h != static_cast<int>(out.y);
    if (surface) {
        ClearSurface(c, letterboxed);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // SDL_RenderClear ignores the viewport and fills the whole target, so it paints the bars; the
    // fill with a null rectangle then covers just the viewport.
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
    }
}

void RenderDevice::ReserveLayer() {
    layerValid = false;
    if (surface) layer.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
}

void RenderDevice::SaveLayer() {
    if (!surface || !inFrame) return;
    Flush();
    SDL_RenderFlush(renderer);
    const size_t w = static_cast<size_t>(surface->w), h = static_cast<size_t>(surface->h);
    if (layer.size() != w * h) layer.resize(w * h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (size_t y = 0; y < h; ++y)
        std::memcpy(layer.data() + y * w, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    w * sizeof(uint32_t));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    layerWidth = surface->w;
    layerHeight = surface->h;
    layerValid = true;
}

bool RenderDevice::BeginFromLayer() {
    if (inFrame || !surface || !layerValid || layerWidth != surface->w || layerHeight != surface->h)
        return false;
    inFrame = true;
    clipped = false;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
    const size_t w = static_cast<size_t>(surface->w), h = static_cast<size_t>(surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (size_t y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, layer.data() + y * w,
                    w * sizeof(uint32_t));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void RenderDevice::ClearSurface(SDL_Color c, bool letterboxed) {
    // Our own stores rather than SDL's clear, whose non-temporal stores push the frame out of the cache
    // just before it is drawn over. What SDL still has queued goes first.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const uint32_t fill = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    const uint32_t black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    // Clamped so that a viewport reaching beyond the surface cannot write outside a row. With x =
    // 100 and w = 400 on 640 pixels, x0 is 100 and x1 is 500.
    const int x0 = std::clamp(viewport.x, 0, surface->w),
              x1 = std::clamp(viewport.x + viewport.w, x0, surface->w);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may exceed width * 4, so rows are found by byte offset.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<size_t>(y) * surface->pitch);
        if (letterboxed && (y < viewport.y || y >= viewport.y + viewport.h)) {
            std::fill(row, row + surface->w, black);
            continue;
        }
        // Without bars at the sides x0 is 0 and x1 the full width, so both black fills are empty.
        std::fill(row, row + x0, black);
        std::fill(row + x0, row + x1, fill);
        std::fill(row + x1, row + surface->w, black);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Closes the frame: draws what is waiting, saves a requested capture, then shows the result.
// Without an open frame it does nothing, so neither the count nor the screen changes.
void RenderDevice::End() {
    if (!inFrame) return;
    Flush();
    // Done before the frame is shown, because SDL does not keep the back buffer's contents after a
    // present. Clearing the path limits the request to one frame; the outcome stays for
    // CaptureSucceeded.
    if (!capturePath.empty()) {
        captureError.clear();
        captureOk = SavePng(capturePath, captureError);
        captureDone = true;
        capturePath.clear();
    }
    inFrame = false;
    ++frameCount;
    text->EndFrame();
    if (presenter || window)
        Show();
    else if (present)
        SDL_RenderPresent(renderer);
}

// The mesh builder calls this before it appends geometry. A change of blending or a full batch
// draws the waiting triangles first, which keeps the paint order.
MeshBatch& RenderDevice::Target(bool blended) {
    // A GPU and our own rasterizer (offscreen) blend opaque pixels for free: one batch. SDL's software
    // rasterizer (a window without a GPU) fills opaque triangles much faster unblended.
    if (!software || surface) blended = true;
    if (!batch.Empty() && (batchBlended != blended || batch.vertices.size() > kMaxBatchVertices)) Flush();
    batchBlended = blended;
    return batch;
}

// The part of the output that may be drawn on: the viewport cut by the clip, whose position is
// relative to the viewport. Viewport x = 100, w = 400 with clip x = 350, w = 100 gives 450 to 500.
// If the two do not meet, the size is 0.
PixelRect RenderDevice::DrawArea() const {
    PixelRect area{viewport.x, viewport.y, viewport.w, viewport.h};
    if (clipped) {
        const int x0 = std::max(area.x, viewport.x + clip.x), y0 = std::max(area.y, viewport.y + clip.y);
        const int x1 = std::min(area.x + area.w, viewport.x + clip.x + clip.w);
        const int y1 = std::min(area.y + area.h, viewport.y + clip.y + clip.h);
        area = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    return area;
}

// Tints a cached text image and blends it straight into the surface, using the image's alpha as a
// mask. x and y are relative to the viewport, as in SDL's own drawing.
void RenderDevice::BlitText(const TextTexture& t, int x, int y, SDL_Color c) {
    SDL_RenderFlush(renderer);  // what SDL still has queued goes first
    const PixelRect area = DrawArea();
    x += viewport.x;
    y += viewport.y;
    // Cut to the drawing area and to the surface as well, since the viewport may reach past its
    // edges.
    const int x0 = std::max({x, area.x, 0}), x1 = std::min({x + t.width, area.x + area.w, surface->w});
    const int y0 = std::max({y, area.y, 0}), y1 = std::min({y + t.height, area.y + area.h, surface->h});
    if (x0 >= x1 || y0 >= y1) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (SDL_MUSTLOCK(t.pixels)) SDL_LockSurface(t.pixels);
    for (int row = y0; row < y1; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<size_t>(row) * surface->pitch);
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t.pixels->pixels) +
                                                            static_cast<size_t>(row - y) * t.pixels->pitch);
        // The source skips as many pixels as were cut off on the left: text at x = -5 starts at x0
        // = 0 with source pixel 5.
        BlendMasked(dst + x0, src + (x0 - x), x1 - x0, c.r, c.g, c.b, c.a);
    }
    if (SDL_MUSTLOCK(t.pixels)) SDL_UnlockSurface(t.pixels);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void RenderDevice::Flush() {
    // Vertices can be waiting without indices when a loop's bands were all skipped; they are
    // dropped here.
    if (batch.Empty()) {
        batch.Clear();
        return;
    }
    if (surface) {
        // Offscreen: fill the surface ourselves, after whatever SDL still has queued (scaled text).
        SDL_RenderFlush(renderer);
        const PixelRect area = DrawArea();
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        // The rasterizer's stride is in pixels, hence the pitch divided by 4 bytes.
        const PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                                 surface->h};
        // Vertices are relative to the viewport, so its corner goes along as the origin.
        // SDL_RenderGeometry below adds the viewport by itself.
        RasterizeTriangles(batch, target, {static_cast<float>(viewport.x), static_cast<float>(viewport.y)},
                           area, batchBlended);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        batch.Clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, batchBlended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    batch.Clear();
}

// Common end of the shape calls: converts the colours, adds the device's antialias setting and
// hands the outline to the mesh builder. The triangles stay in the batch until the next Flush.
void RenderDevice::DrawPath(std::span<const Vector2> loop, const Affine2& toScreen, LoopKind kind, Color fill,
                            Color outline, float outlineWidth) {
    FillStyle style{ToSdlColor(fill), ToSdlColor(outline), outlineWidth, antialias};
    // Nothing would show, so the outline is not tessellated at all.
    if (style.fill.a == 0 && (style.outline.a == 0 || outlineWidth <= 0)) return;
    mesh.AddLoop(loop, toScreen, kind, style, *this);
}

// The path is built around the origin, so the rectangle's centre serves as the origin of its
// frame.
void RenderDevice::FillRect(const RectF& rect, Color fill, Color outline, float outlineWidth) {
    BuildRectanglePath({rect.w, rect.h}, scratchPath);
    DrawPath(scratchPath, PixelFrame(rect.Center()), LoopKind::Convex, fill, outline, outlineWidth);
}

void RenderDevice::FillRoundedRect(const RectF& rect, float radius, Color fill, Color outline,
                                   float outlineWidth) {
    BuildRoundedRectanglePath({rect.w, rect.h}, radius, 1.0f, scratchPath);
    DrawPath(scratchPath, PixelFrame(rect.Center()), LoopKind::Convex, fill, outline, outlineWidth);
}

void RenderDevice::FillCircle(Vector2 centre, float radius, Color fill, Color outline, float outlineWidth) {
    BuildEllipsePath({radius * 2, radius * 2}, 1.0f, scratchPath);
    DrawPath(scratchPath, PixelFrame(centre), LoopKind::Convex, fill, outline, outlineWidth);
}

void RenderDevice::FillPolygon(std::span<const Vector2> points, Color fill, bool softEdge) {
    // Convex outlines take the cheap fan; the others need ear clipping, whose cost climbs steeply
    // with the number of points.
    const LoopKind kind = IsConvexLoop(points) ? LoopKind::Convex : LoopKind::Concave;
    if (softEdge) {
        DrawPath(points, Affine2::Identity(), kind, fill);
        return;
    }
    // Goes around DrawPath, which would apply the device's antialias setting; here the edge stays
    // hard whatever that setting is.
    const FillStyle style{ToSdlColor(fill), {0, 0, 0, 0}, 0, false};
    if (style.fill.a > 0) mesh.AddLoop(points, Affine2::Identity(), kind, style, *this);
}

void RenderDevice::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    BuildLineQuadPath(a, b, width, scratchPath);
    DrawPath(scratchPath, Affine2::Identity(), LoopKind::Convex, color);
}

void RenderDevice::FillRadial(const RectF& rect, float amount, float startDeg, bool clockwise, Color fill) {
    // The negated test also turns away a NaN.
    if (!(amount > 0)) return;
    const float sweep = std::min(amount, 1.0f) * 360.0f * (clockwise ? -1.0f : 1.0f);
    // Changes the start angle for the y-up frame: 0 becomes 90, and 90 becomes 0. Clockwise sweeps
    // are negative, so an amount of 0.25 gives -90.
    BuildRadialBoxPath({rect.w, rect.h}, 90.0f - startDeg, sweep, scratchPath);
    // At a full turn the outline is convex and can be drawn as such; a partial one is only sure to
    // be visible from its first point, so it is fanned from there.
    DrawPath(scratchPath, PixelFrame(rect.Center()), amount >= 1 ? LoopKind::Convex : LoopKind::FanFromFirst,
             fill);
}

void RenderDevice::FillPie(Vector2 centre, float radius, float amount, float startDeg, bool clockwise,
                           Color fill) {
    if (!(amount > 0)) return;
    const float sweep = std::min(amount, 1.0f) * 360.0f * (clockwise ? -1.0f : 1.0f);
    BuildPiePath({radius * 2, radius * 2}, 90.0f - startDeg, sweep, 1.0f, scratchPath);
    DrawPath(scratchPath, PixelFrame(centre), amount >= 1 ? LoopKind::Convex : LoopKind::FanFromFirst, fill);
}

void RenderDevice::DrawText(std::string_view str, Vector2 anchor, float pixelSize, Color color,
                            TextAlign align, TextVerticalAlign valign, float angleDeg, TextOutline outline) {
    const SDL_Color c = ToSdlColor(color);
    if (c.a == 0 || !(pixelSize > 0.5f)) return;
    const TextTexture* t = text->Get(str, pixelSize, align);
    if (!t) return;
    Flush();
    const float scale = pixelSize / static_cast<float>(t->renderSize);
    const float w = static_cast<float>(t->width) * scale, h = static_cast<float>(t->height) * scale;
    const float x0 = align == TextAlign::Left ? 0.0f : (align == TextAlign::Center ? -w * 0.5f : -w);
    const float y0 =
        valign == TextVerticalAlign::Top ? 0.0f : (valign == TextVerticalAlign::Middle ? -h * 0.5f : -h);
    if (outline.Drawn()) {
        // The outline is rendered at the text's own size, a whole number of pixels wide there.
        const int ring = std::max(1, static_cast<int>(std::lround(outline.width / scale)));
        if (const TextTexture* o = text->Get(str, pixelSize, align, ring)) {
            const float shift = static_cast<float>(ring) * scale;
            DrawTextTexture(*o, anchor, {x0 - shift, y0 - shift}, scale, ToSdlColor(outline.color), angleDeg);
        }
    }
    DrawTextTexture(*t, anchor, {x0, y0}, scale, c, angleDeg);
}

void RenderDevice::DrawTextTexture(const TextTexture& t, Vector2 anchor, Vector2 corner, float scale,
                                   SDL_Color c, float angleDeg) {
    const bool upright = std::fabs(angleDeg) < 1e-3f;
    if (upright && std::fabs(scale - 1.0f) < 0.03f) {
        // Within a few percent of its rendered size: a plain copy on whole pixels, sharp and cheap.
        const SDL_Rect dst{static_cast<int>(std::lround(anchor.x + corner.x)),
                           static_cast<int>(std::lround(anchor.y + corner.y)), t.width, t.height};
        if (surface && t.pixels) return BlitText(t, dst.x, dst.y, c);
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_RenderCopy(renderer, t.texture, nullptr, &dst);
        return;
    }
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    const SDL_FRect dst{anchor.x + corner.x, anchor.y + corner.y, static_cast<float>(t.width) * scale,
                        static_cast<float>(t.height) * scale};
    const SDL_FPoint pivot{-corner.x, -corner.y};
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    if (upright)
        SDL_RenderCopyF(renderer, t.texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer, t.texture, nullptr, &dst, angleDeg, &pivot, SDL_FLIP_NONE);
}

Vector2 RenderDevice::MeasureText(std::string_view str, float pixelSize) {
    const TextTexture* t = text->Get(str, pixelSize, TextAlign::Left);
    if (!t) return {0, 0};
    const float scale = pixelSize / static_cast<float>(t->renderSize);
    return {static_cast<float>(t->width) * scale, static_cast<float>(t->height) * scale};
}

void RenderDevice::SetClip(const RectF* rect) {
    // Triangles waiting in the batch belong under the old clip, so they are drawn before it
    // changes.
    Flush();
    if (!rect) {
        clipped = false;
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Rounded outward so that partly covered pixels stay visible: x = 10.6 with w = 5 covers
    // pixels 10 up to 16.
    const int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
    const int x1 = static_cast<int>(std::ceil(rect->x + rect->w)),
              y1 = static_cast<int>(std::ceil(rect->y + rect->h));
    clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipped = true;
    // SDL reads an empty clip rectangle as "no clipping"; an empty area must hide everything instead.
    const SDL_Rect outside{-4, -4, 1, 1};
    SDL_RenderSetClipRect(renderer, clip.w > 0 && clip.h > 0 ? &clip : &outside);
}

// Reads the viewport only, so the bars around it are not part of the picture. The pixels come back
// as red, green, blue, alpha bytes, the order WritePng takes. An empty viewport gives false.
bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    Flush();
    rgba.resize(static_cast<size_t>(viewport.w) * static_cast<size_t>(viewport.h) * 4);
    if (rgba.empty()) return false;
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), viewport.w * 4) == 0;
}

bool RenderDevice::SavePng(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        error = std::string("cannot read the frame back for ") + path + ": " + SDL_GetError();
        return false;
    }
    return WritePng(path, viewport.w, viewport.h, rgba, error);
}

}  // namespace ps

namespace ps {

// Asks for a PNG of the next frame to end, or of the open one if a frame has begun. The old
// outcome is cleared first, so CaptureSucceeded cannot report an earlier capture.
void RenderDevice::CaptureOnEnd(std::string path) {
    captureDone = false;
    captureOk = false;
    captureError.clear();
    if (path.empty()) {
        // Marked as done although nothing was saved, so that CaptureSucceeded reports this message
        // and not that no frame was drawn.
        captureDone = true;
        captureError = "no file name given for the screenshot";
        return;
    }
    capturePath = std::move(path);
}

// Tells apart a request still waiting for its frame, a failed save and a good one. `error` is left
// alone on success.
bool RenderDevice::CaptureSucceeded(std::string& error) const {
    if (!captureDone) {
        error = "no frame was drawn, so no screenshot was saved";
        return false;
    }
    if (!captureOk) error = captureError;
    return captureOk;
}

}  // namespace ps
