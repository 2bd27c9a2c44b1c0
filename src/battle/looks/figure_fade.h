#pragma once
// Fades a whole figure out (every shape under it: body, armour, weapon) and brings it back: a
// defeated hero goes before the lose screen, a defeated enemy's body clears off the numbers around
// it. Only the alpha changes; a repaint while faded keeps the fade. Steady fights allocate nothing:
// room for the shapes is made when the component is added.
#include <vector>

#include "platform/core/component.h"

namespace ps {

class ShapeRenderer;

class FigureFade : public Component {
  public:
    void Awake() override;
    void Update() override;

    /// After `delay` seconds, fades every shape under the object to clear over `seconds`.
    void FadeOut(float delay, float seconds);
    /// Every shape back to the alpha it had before the fade; a running fade stops.
    void Restore();
    /// A fade has begun (and not been restored).
    bool Fading() const { return running_ || faded_; }

  private:
    void Apply(float visible);

    struct Entry {
        ShapeRenderer* shape = nullptr;
        float fill = 1, outline = 1;
    };
    std::vector<ShapeRenderer*> found_;
    std::vector<Entry> entries_;
    float wait_ = 0, seconds_ = 0, elapsed_ = 0;
    bool running_ = false, faded_ = false;
};

}  // namespace ps
