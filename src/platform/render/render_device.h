#pragma once
// The drawing surface of one frame: an SDL renderer over a window or over an offscreen software surface.
// Coordinates are pixels of the drawing area, origin top-left, y down. Calls are main-thread only.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/affine2.h"
#include "platform/render/letterbox.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/text_cache.h"

namespace ps {

/// Axis-aligned rectangle in pixels (x, y is the top-left corner).
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const RectF&) const = default;
};

/// Who draws a window's frames: SDL's renderer (a GPU), or our own rasterizer into a streaming texture
/// that SDL only shows. Auto picks our rasterizer when SDL's renderer is a software one (SDL's own, or
/// a software OpenGL such as Mesa's llvmpipe), where it is several times faster.
enum class RenderBackend { Auto, Gpu, Software };
/// "auto", "gpu" or "software" (any case); nullopt for anything else.
std::optional<RenderBackend> ParseRenderBackend(std::string_view text);

struct RenderDeviceOptions {
    std::string fontPath{};                       ///< empty: FindDefaultFont()
    bool antialias = true;                        ///< soft one-pixel edges on shapes
    RenderBackend backend = RenderBackend::Auto;  ///< windows only
    bool vsync = true;  ///< windows: ask for presents that wait for the display's refresh
};

class RenderDevice final : private MeshSink {
  public:
    /// Device drawing into a `width` x `height` software surface (no display needed).
    /// nullptr and `error` for a bad size, a missing font, or an SDL failure.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height,
                                                         const RenderDeviceOptions& options,
                                                         std::string& error);
    /// Device over an SDL renderer it creates for `window` (the window stays the caller's).
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window,
                                                         const RenderDeviceOptions& options,
                                                         std::string& error);
    ~RenderDevice() override;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// Size of the drawing area in pixels.
    int Width() const { return viewport.w; }
    int Height() const { return viewport.h; }
    /// Whole render target in pixels (the window's drawable size, or the surface).
    Vector2 OutputSize() const;
    /// Places the drawing area inside the target (letter-boxing); the rest is cleared black each frame.
    void SetViewport(const SDL_Rect& area);
    bool IsSoftware() const { return software; }
    /// Whether our own rasterizer draws the frames (offscreen, or a window without a GPU).
    bool UsesOwnRasterizer() const { return surface != nullptr; }
    /// The display's refresh rate when presents wait for it, else 0.
    int VsyncRefresh() const { return vsyncRefresh; }
    bool Antialias() const { return antialias; }
    void SetAntialias(bool on) { antialias = on; }

    // ---- frame ----
    /// Starts a frame: clears the drawing area to `clear` (letter-box bars black). Ignored inside a frame.
    void Begin(Color clear);
    bool InFrame() const { return inFrame; }
    /// Draws what is pending; a window device then shows the frame. An offscreen image stays readable.
    void End();
    /// Frames ended so far.
    int64_t FrameCount() const { return frameCount; }

    // ---- the still layer (our own rasterizer only) ----
    /// Keeps what is drawn so far this frame (pending shapes first) as the still layer: the whole
    /// target, letter-box bars included. Nothing on a device that SDL's renderer draws.
    void SaveLayer();
    /// Begins a frame that starts as the still layer instead of a clear. False, and nothing begun, without
    /// a layer of the target's size (call Begin then).
    bool BeginFromLayer();
    /// Forgets the still layer (its memory stays for the next one).
    void DropLayer() { layerValid = false; }

    // ---- shapes in pixels ----
    void FillRect(const RectF& rect, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
    void FillRoundedRect(const RectF& rect, float radius, Color fill, Color outline = Color::Clear(),
                         float outlineWidth = 0);
    void FillCircle(Vector2 centre, float radius, Color fill, Color outline = Color::Clear(),
                    float outlineWidth = 0);
    /// Any simple polygon (either winding). Pieces that share edges with others (a shape cut into convex
    /// parts) should pass softEdge false, or the shared edges show as faint seams.
    void FillPolygon(std::span<const Vector2> points, Color fill, bool softEdge = true);
    void DrawLine(Vector2 a, Vector2 b, float width, Color color);
    /// Part of `rect` swept from `startDeg` (clockwise from 12 o'clock) over `amount` of a full turn, like a
    /// radially filled image; `clockwise` false sweeps the other way. amount <= 0 draws nothing, >= 1 all of
    /// it.
    void FillRadial(const RectF& rect, float amount, float startDeg, bool clockwise, Color fill);
    /// Slice of the circle at `centre`, same angle rules as FillRadial.
    void FillPie(Vector2 centre, float radius, float amount, float startDeg, bool clockwise, Color fill);
    /// Outline `loop` (local units) placed by `toScreen`; the general form behind every shape call.
    /// `outlineWidth` is in pixels and drawn inside the outline.
    void DrawPath(std::span<const Vector2> loop, const Affine2& toScreen, LoopKind kind, Color fill,
                  Color outline = Color::Clear(), float outlineWidth = 0);

    // ---- text in pixels ----
    /// Draws `text` with its em height `pixelSize`, anchored at `anchor` by the alignments, rotated
    /// clockwise by `angleDeg` around the anchor, over `outline` when it is drawn (its width in pixels
    /// at this size).
    void DrawText(std::string_view text, Vector2 anchor, float pixelSize, Color color,
                  TextAlign align = TextAlign::Center, TextVerticalAlign valign = TextVerticalAlign::Middle,
                  float angleDeg = 0, TextOutline outline = {});
    /// Size the text would take at `pixelSize` (width, line-box height).
    Vector2 MeasureText(std::string_view text, float pixelSize);

    // ---- state ----
    /// Restricts drawing to `rect` (drawing-area pixels); nullptr lifts the restriction.
    void SetClip(const RectF* rect);

    /// Scratch loop for callers that build paths every frame (reuse it; it is cleared by the Build*Path
    /// calls).
    std::vector<Vector2>& ScratchPath() { return scratchPath; }
    TextCache& Text() { return *text; }
    SDL_Renderer* Sdl() { return renderer; }

    // ---- reading back ----
    /// Copies the drawing area as RGBA rows, top row first. Call inside a frame (before End on a window).
    bool ReadPixels(std::vector<uint8_t>& rgba);
    /// ReadPixels, then writes them as a PNG. False and `error` on failure.
    bool SavePng(const std::string& path, std::string& error);
    /// Saves the next frame to `path` when it ends, before a window shows it (screenshots of a window).
    void CaptureOnEnd(std::string path);
    /// Outcome of the last CaptureOnEnd: true when the file was written, else false and `error`.
    bool CaptureSucceeded(std::string& error) const;

  private:
    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software, bool present);
    static std::unique_ptr<RenderDevice> Finish(std::unique_ptr<RenderDevice> device,
                                                const RenderDeviceOptions& options, std::string& error);
    MeshBatch& Target(bool blended) override;
    void Flush();
    /// Where drawing lands this moment, in target pixels: the drawing area, cut by the clip.
    PixelRect DrawArea() const;
    /// Upright, unscaled text straight into our frame surface, tinted `c`, top-left at (x, y).
    void BlitText(const TextTexture& t, int x, int y, SDL_Color c);
    /// One text texture drawn `scale` times its size with its top-left corner `corner` from the anchor
    /// (before the turn of `angleDeg` around the anchor).
    void DrawTextTexture(const TextTexture& t, Vector2 anchor, Vector2 corner, float scale, SDL_Color c,
                         float angleDeg);
    /// Begin on a surface we draw into: the drawing area to `c`, the letter-box bars black.
    void ClearSurface(SDL_Color c, bool letterboxed);
    /// Window drawn by our rasterizer: the frame surface (the window's own, or one shown through a
    /// streaming texture), its software renderer and the text cache, at the window's output size.
    /// False and `error` on failure.
    bool MakeFrameSurface(std::string& error);
    /// Room for a still layer of the surface's size, made with the surface rather than in a frame.
    void ReserveLayer();
    void Show();

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // what our rasterizer draws into, owned
    bool ownsSurface = true;
    SDL_Window* window = nullptr;       // window drawn by our rasterizer straight into its surface
    SDL_Renderer* presenter = nullptr;  // or, where that fails, shown through this renderer's frameTexture
    SDL_Texture* frameTexture = nullptr;
    std::string fontPath;
    int vsyncRefresh = 0;
    bool software = false;
    bool present = false;
    bool antialias = true;
    bool inFrame = false;
    int64_t frameCount = 0;
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_Rect clip{0, 0, 0, 0};  // drawing-area pixels
    bool clipped = false;
    std::unique_ptr<TextCache> text;
    MeshBuilder mesh;
    MeshBatch batch;
    bool batchBlended = true;
    std::vector<Vector2> scratchPath;
    std::vector<uint32_t> layer;  // the still layer's pixels, rows of surface->w
    int layerWidth = 0, layerHeight = 0;
    bool layerValid = false;
    std::string capturePath;
    bool captureDone = false;
    bool captureOk = false;
    std::string captureError;
};

}  // namespace ps
