/*
 * Keeps one list of reset functions without duplicates and runs them in registration order; they
 * stay listed afterwards for the next run.
 */
#include "foundation/singleton_registry.h"

#include <algorithm>
#include <vector>

namespace ps {

namespace foundation {
namespace {
std::vector<void (*)()>& Resets() {
    // Built on first use, so registering works even during static initialisation.
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void RegisterSingletonReset(void (*reset)()) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetSingletons() {
    for (auto reset : Resets()) reset();
}

}  // namespace foundation

}  // namespace ps
