/*
 * Destroying a session camera unregisters it as the current one.
 */
#include "battle/game_manager_camera.h"

namespace ps {

SessionCamera::~SessionCamera() { ps::UnregisterCurrent<SessionCamera>(*this); }

}  // namespace ps
