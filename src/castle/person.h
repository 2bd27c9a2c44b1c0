#pragma once
// The kind of a castle figure.
#include <cstdint>

namespace ps {

enum class Person : int32_t { Character = 0, BlackMan = 1, Women = 2 };

}  // namespace ps
