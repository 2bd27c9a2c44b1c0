#pragma once
// Choosing the backend at start-up.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace ps {

enum class AudioOutput { Device, Silent };

/// The mixer backend for Device, or the silent one for Silent and whenever the device cannot be
/// opened (one information line says why; start-up never fails for audio). Also made current.
std::unique_ptr<AudioBackend> OpenAudioOutput(AudioOutput wanted);

}  // namespace ps
