#pragma once
// Choosing the backend at start-up.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace ps {

class Engine;

enum class AudioOutput { Device, Silent };

/// The mixer backend for Device, or the silent one for Silent and whenever the device cannot be
/// opened (one information line says why; start-up never fails for audio), attached to `engine`.
std::unique_ptr<AudioBackend> OpenAudioOutput(Engine& engine, AudioOutput wanted);

}  // namespace ps
