#pragma once
// Marks the ally figure of the castle; it has no behaviour of its own.
#include "platform/core/component.h"

namespace ps {

class AllyInCastleController : public Component {};

}  // namespace ps
