// Cost of making the game's clips at start-up, and of playing an effect by name.
#include <benchmark/benchmark.h>

#include "audio/audio_manager.h"
#include "audio/clip_bank.h"
#include "audio/sound_library.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/headless_runner.h"

using namespace ps;

// Making the bank inside the loop charges its construction, the Clips() call and its destruction
// to every iteration.
static void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        ClipBank bank;
        benchmark::DoNotOptimize(bank.Clips().data());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

static void BM_PlaySFXByName(benchmark::State& state) {
    ps::SilentBackend backend{64};
    {
        ps::HeadlessRunner runner;
        backend.AttachTo(runner.engine());
        const auto clip = ClipBank::Shared().Find("click");
        AudioManager* audio = nullptr;
        runner.scene().CreateObject("Audio", nullptr, [&](ps::GameObject& object) {
            object.AddComponent<SoundLibrary>().soundGroups = {{"Click", {clip}}};
            audio = &object.AddComponent<AudioManager>();
        });
        for (auto _ : state) audio->PlaySFX("Click", 0.5f);
    }
}
BENCHMARK(BM_PlaySFXByName);
BENCHMARK_MAIN();
