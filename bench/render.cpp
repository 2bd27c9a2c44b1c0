// Cost of drawing one frame offscreen: 2,000 shapes and 200 labels, at 1080x1920 and 540x960, with
// and without soft edges; C++ heap allocations per frame are counted (steady state should be zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"

#include "counting_new.h"

namespace {

using namespace ps;

/// A battle-like scene: 2,000 mixed shapes spread over the view and 200 number labels.
void BuildScene(Scene& scene) {
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    // 17.78 times the aspect 1080/1920 is about 10, which matches the x range of the shapes below;
    // both frame sizes have that aspect.
    cam.AddComponent<Camera>().SetOrthographicSize(17.78f);
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        // Unsigned overflow wraps, and the fixed seed builds the same scene on every run, so
        // timings can be compared. The top 24 bits become a fraction below 1, which a float holds
        // exactly: 8388608 after the shift gives 0.5, the middle of the range.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const ShapeKind kinds[] = {ShapeKind::Rectangle, ShapeKind::RoundedRectangle, ShapeKind::Circle,
                               ShapeKind::Capsule, ShapeKind::Polygon};
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = scene.CreateObject("shape");
        // Braced elements are evaluated left to right, so the order of draws is fixed; adding or
        // moving a call to next changes every value after it.
        o.transform().SetPosition({next(-10, 10), next(-17, 17), 0});
        o.transform().SetEulerAngles({0, 0, next(0, 360)});
        // The moduli mix the cases: 400 shapes of each kind, 500 with alpha 0.6, and orders 0 to
        // 6.
        ShapeDef def{.kind = kinds[i % 5],
                     .size = {next(0.3f, 2.5f), next(0.3f, 2.5f)},
                     .cornerRadius = 0.25f,
                     .color = Color{next(0, 1), next(0, 1), next(0, 1), i % 4 == 0 ? 0.6f : 1.0f},
                     .orderInLayer = i % 7};
        if (def.kind == ShapeKind::Polygon) def.points = {{-0.6f, -0.5f}, {0.6f, -0.5f}, {0, 0.7f}};
        if (i % 3 == 0) {
            def.outlineColor = Color::Black();
            def.outlineWidth = 0.08f;
        }
        o.AddComponent<ShapeRenderer>(std::move(def));
    }
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject("label");
        o.transform().SetPosition({next(-9, 9), next(-16, 16), 0});
        // 37 and 1000 share no factor, so all 200 texts differ: i = 27 gives 999 and i = 28 gives
        // 36.
        o.AddComponent<TextLabel>(TextLabelDef{.text = std::to_string(i * 37 % 1000),
                                               .fontSize = next(0.6f, 1.6f),
                                               .shadowColor = Color{0, 0, 0, 0.5f},
                                               .sortingLayer = 1});
    }
}

void BM_RenderFrame(benchmark::State& state) {
    HeadlessRunner runner;
    BuildScene(runner.scene());
    std::string error;
    HeadlessRenderOptions options{.width = static_cast<int>(state.range(0)),
                                  .height = static_cast<int>(state.range(1))};
    options.device.antialias = state.range(2) != 0;
    // Declared after the runner whose engine it is given, so it is destroyed first.
    auto backend = HeadlessRenderBackend::Create(runner.engine(), options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    runner.Step(3);  // warm the text cache and the buffers
    const long long before = gAllocations.load();
    for (auto _ : state) runner.Step();
    // An average over the timed loop only: 50 allocations in 200 iterations report 0.25.
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["drawn"] = backend->renderer().drawnLastFrame();
    state.SetLabel(std::to_string(options.width) + "x" + std::to_string(options.height) +
                   (options.device.antialias ? " soft edges" : " hard edges"));
}

// Width, height and the soft-edge flag; the larger frame has four times the pixels for the same
// scene.
BENCHMARK(BM_RenderFrame)
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
