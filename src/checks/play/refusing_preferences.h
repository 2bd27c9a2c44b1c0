#pragma once
// A preference store in memory whose saves all fail: what the game meets when the disk is full.
#include "platform/services/memory_preferences.h"

namespace ps {

class RefusingPreferences final : public MemoryPreferences {
  public:
    bool Save() override { return false; }
    bool AllStored() const override { return false; }
};

}  // namespace ps
