#include "battle/screen_flow_interface.h"

ScreenFlow::~ScreenFlow() { ps::UnregisterCurrent<ScreenFlow>(*this); }
