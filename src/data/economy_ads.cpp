#include "data/economy_ads.h"

EconomyAds::~EconomyAds() { ps::UnregisterCurrent<EconomyAds>(*this); }
