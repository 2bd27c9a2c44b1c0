// The page's frame loop: the browser calls one frame per display refresh; main returns to it at once
// and everything main built stays alive for the life of the page.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/files/persistent_storage.h"
#include "platform/render/window_backend.h"

// The page keeps the main thread's time of each frame for testers (Module.onFrame).
EM_JS(void, ps_page_frame_done, (double milliseconds), {
    if (Module.onFrame) Module.onFrame(milliseconds);
});

namespace ps {

namespace {

struct PageLoop {
    Engine* engine = nullptr;
    std::unique_ptr<WindowBackend> owned;
    WindowBackend* backend = nullptr;
    double last = 0;
    bool first = true;
};

void RunPageFrame(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    const double start = emscripten_get_now();
    loop.backend->PumpEvents();
    const double now = start / 1000.0;
    loop.engine->RunFrame(loop.first ? 0.0f : static_cast<float>(now - loop.last));
    loop.last = now;
    SyncStorage();
    ps_page_frame_done(emscripten_get_now() - start);
    if (loop.first) {
        loop.first = false;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

void RunPage(PageLoop* loop) {
    // Kept for the life of the page: the browser owns the loop from here on, and main's stack is
    // never unwound.
    emscripten_set_main_loop_arg(RunPageFrame, loop, 0, 1);
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    auto backend = WindowBackend::Create(engine, options, error);
    if (!backend) {
        std::fprintf(stderr, "powerspire: %s\n", error.c_str());
        return 1;
    }
    WindowBackend* window = backend.get();
    RunPage(new PageLoop{&engine, std::move(backend), window, emscripten_get_now() / 1000.0, true});
    return 0;
}

int RunWindowed(Engine& engine, WindowBackend& backend, const WindowOptions&) {
    RunPage(new PageLoop{&engine, nullptr, &backend, emscripten_get_now() / 1000.0, true});
    return 0;
}

}  // namespace ps
