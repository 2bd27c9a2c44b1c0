#pragma once
// Process-wide table behind ObjectRef (internal to the core). Main thread only.
#include "platform/core/handle.h"

namespace ps {
class GameObject;
namespace detail {
SlotMap<GameObject*, GameObject>& ObjectRegistry();
}  // namespace detail
}  // namespace ps
