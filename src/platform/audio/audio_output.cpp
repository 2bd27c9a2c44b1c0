#include "platform/audio/audio_output.h"

#include <string>

#include "platform/audio/mixer_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/log/log.h"

namespace ps {

namespace {
SilentBackend& BuiltInSilent() {
    static SilentBackend silent;
    return silent;
}
AudioBackend* current = nullptr;
}  // namespace

AudioBackend::~AudioBackend() {
    if (current == this) current = nullptr;
}

AudioBackend& CurrentAudioBackend() {
    return current ? *current : BuiltInSilent();
}

void SetAudioBackend(AudioBackend* backend) {
    current = backend;
}

std::unique_ptr<AudioBackend> OpenAudioOutput(AudioOutput wanted) {
    std::unique_ptr<AudioBackend> backend;
    if (wanted == AudioOutput::Device) {
        std::string error;
        backend = MixerBackend::Open(error);
        if (!backend) log::Info("No audio device (" + error + "); playing silently");
    }
    if (!backend) backend = std::make_unique<SilentBackend>();
    SetAudioBackend(backend.get());
    return backend;
}

}  // namespace ps
