/*
 * Destroying an implementation withdraws it as the current EconomyAds, through UnregisterCurrent.
 */
#include "data/economy_ads.h"

namespace ps {

EconomyAds::~EconomyAds() {
    ps::UnregisterCurrent<EconomyAds>(*this);
}

}  // namespace ps
