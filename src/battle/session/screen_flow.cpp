/*
 * Unregisters a ScreenFlow in the base destructor, whichever class implements it.
 */
#include "battle/session/screen_flow.h"

namespace ps {

ScreenFlow::~ScreenFlow() {
    ps::UnregisterCurrent<ScreenFlow>(*this);
}

}  // namespace ps
