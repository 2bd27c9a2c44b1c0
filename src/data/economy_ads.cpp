#include "data/economy_ads.h"

#include "foundation/singleton_registry.h"

namespace {

EconomyAds* current = nullptr;

void Forget() { current = nullptr; }

}  // namespace

EconomyAds::~EconomyAds() { UnregisterAsCurrent(); }

EconomyAds* EconomyAds::Current() { return current; }

void EconomyAds::RegisterAsCurrent() {
    foundation::RegisterSingletonReset(&Forget);
    current = this;
}

void EconomyAds::UnregisterAsCurrent() {
    if (current == this) current = nullptr;
}
