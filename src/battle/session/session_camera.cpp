/*
 * Unregisters a SessionCamera in the base destructor, whichever class implements it.
 */
#include "battle/session/session_camera.h"

namespace ps {

SessionCamera::~SessionCamera() {
    ps::UnregisterCurrent<SessionCamera>(*this);
}

}  // namespace ps
