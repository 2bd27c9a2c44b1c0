#pragma once
// The coins that spring out of a floor when it is unlocked: `Play` throws a ring of coins up and out
// and lets them fall and fade (a third of them with reduced motion).
#include <cstddef>
#include <vector>

#include "platform/core/component.h"

namespace ps {

class ShapeRenderer;

class GoldBurst : public Component {
  public:
    static constexpr int kCoins = 14;
    static constexpr float kDuration = 0.9f;   ///< seconds of one burst
    static constexpr size_t kReducedStep = 3;  ///< with reduced motion, every third coin flies

    /// Builds the coins (hidden).
    void Awake() override;
    /// Starts a burst; one still running starts over.
    void Play();
    bool playing() const { return isPlaying; }

  private:
    std::vector<Transform*> coins;
    bool isPlaying = false;
};

}  // namespace ps
