#include "battle/game_manager_camera.h"

SessionCamera::~SessionCamera() { ps::UnregisterCurrent<SessionCamera>(*this); }
