#pragma once
// The name of the OpenGL renderer that draws the window, to tell a GPU from a rasterizer on the CPU.
#include <string>

namespace ps {

/// The renderer string of the current OpenGL context ("llvmpipe (LLVM 15.0.6, 256 bits)"), or empty.
std::string GlRendererName();

}  // namespace ps
