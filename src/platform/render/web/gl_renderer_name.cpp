// A page's WebGL names itself with the browser's mask ("WebKit WebGL"); the renderer under it
// ("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...") comes from WEBGL_debug_renderer_info
// where the browser offers that extension.
#include "platform/render/gl_renderer_name.h"

#include <emscripten/emscripten.h>

#include <array>

EM_JS(int, ps_webgl_renderer_name, (char* out, int size), {
    if (typeof GLctx == 'undefined' || !GLctx) return 0;
    var gl = GLctx;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    if (!name) return 0;
    stringToUTF8(String(name), out, size);
    return 1;
});

namespace ps {

std::string GlRendererName() {
    std::array<char, 256> name{};
    if (!ps_webgl_renderer_name(name.data(), static_cast<int>(name.size()))) return {};
    return name.data();
}

}  // namespace ps
