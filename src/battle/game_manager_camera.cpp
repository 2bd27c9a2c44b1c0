#include "battle/game_manager_camera.h"

#include "foundation/singleton_registry.h"

namespace {
SessionCamera* current = nullptr;
void Forget() {
    current = nullptr;
}
}  // namespace

SessionCamera::~SessionCamera() {
    UnregisterAsCurrent();
}
SessionCamera* SessionCamera::Current() {
    return current;
}
void SessionCamera::RegisterAsCurrent() {
    foundation::RegisterSingletonReset(&Forget);
    current = this;
}
void SessionCamera::UnregisterAsCurrent() {
    if (current == this) current = nullptr;
}
