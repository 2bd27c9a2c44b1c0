#pragma once
// Whether a hardware OpenGL could run here, asked without making an OpenGL context: making one loads
// the whole driver stack (on Mesa without a GPU, llvmpipe's LLVM: tens of megabytes and tens of
// milliseconds), which a window drawn by our own rasterizer never uses.
#include <filesystem>

namespace ps {

/// True when `devices` (normally /dev) holds a GPU device node: a DRM render or card node
/// (dri/renderD*, dri/card*) or NVIDIA's driver (nvidia0). Without one, any OpenGL would run on the CPU.
bool GpuDevicePresent(const std::filesystem::path& devices = "/dev");
/// Whether SDL's video driver `driver` (SDL_GetCurrentVideoDriver) may draw on a GPU: on Linux's drivers
/// (x11, wayland, kmsdrm, dummy, offscreen) only with a GPU device node; elsewhere (a browser's WebGL,
/// another system's drivers) assumed so, and SDL's renderer tells.
bool GpuLikely(const char* driver, const std::filesystem::path& devices = "/dev");

}  // namespace ps
