#pragma once
// SDL key codes to the engine's keys.
#include <SDL.h>

#include <optional>

#include "platform/core/input.h"

namespace ps {

/// The engine key for an SDL key code, or nullopt for keys the game does not know.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace ps
