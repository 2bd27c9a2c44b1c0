/*
 * Ends a ScreenFlow's registration as the current one on destruction.
 */
#include "battle/screen_flow_interface.h"

namespace ps {

ScreenFlow::~ScreenFlow() { ps::UnregisterCurrent<ScreenFlow>(*this); }

}  // namespace ps
