#include "platform/audio/audio_output.h"

#include <string>

#include "platform/audio/mixer_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

namespace {
SilentBackend& BuiltInSilent() {
    static SilentBackend silent;
    return silent;
}
bool leftToExit = false;
}  // namespace

void LeaveAudioDeviceToExit() {
    leftToExit = true;
}

bool AudioDeviceLeftToExit() {
    return leftToExit;
}

AudioBackend::~AudioBackend() {
    if (Engine* attached = engine()) attached->Detach(*this);
}

void AudioBackend::AttachTo(Engine& engine) {
    if (Engine* attached = this->engine()) attached->Detach(*this);
    engine_ = &engine;
    engineLife_ = engine.lifetime();
    engine.Attach(*this);
    appPause_ =
        engine.input().onPauseFed.Subscribe([this](bool paused) { SetPaused(AudioPause::App, paused); });
}

void AudioBackend::SetPaused(AudioPause reason, bool paused) {
    const uint8_t before = pauseReasons_;
    const auto bit = static_cast<uint8_t>(reason);
    pauseReasons_ = static_cast<uint8_t>(paused ? before | bit : before & ~bit);
    if ((before != 0) != (pauseReasons_ != 0)) ApplyPause(pauseReasons_ != 0);
}

AudioBackend& AudioBackendOf(const Engine& engine) {
    AudioBackend* attached = engine.audio();
    return attached ? *attached : BuiltInSilent();
}

std::unique_ptr<AudioBackend> OpenAudioOutput(Engine& engine, AudioOutput wanted) {
    std::unique_ptr<AudioBackend> backend;
    if (wanted == AudioOutput::Device) {
        std::string error;
        backend = MixerBackend::Open(error);
        if (!backend) log::Info("No audio device (" + error + "); playing silently");
    }
    if (!backend) backend = std::make_unique<SilentBackend>();
    backend->AttachTo(engine);
    return backend;
}

}  // namespace ps
