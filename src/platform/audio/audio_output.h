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

/// The process is about to end: from now on a device backend that goes silences its voices and leaves
/// the device to the system instead of closing it, since closing waits for the audio thread, which may
/// be asleep for a whole buffer (tens of milliseconds at every exit). Call it only on the way out.
void LeaveAudioDeviceToExit();
/// Whether LeaveAudioDeviceToExit was called.
bool AudioDeviceLeftToExit();

}  // namespace ps
