#pragma once
// The short celebration of a purchase or a prize: a card with a heading and what was won that pops
// up over the screen, a burst of confetti from it and a fanfare, gone by itself after a moment (or
// at a tap). With reduced motion the card does not pop and a few pieces only fade where they start.
// Presses pass through to the screen underneath.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/localized_text.h"

namespace ps {

class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
class CanvasGroup;
}  // namespace ui

struct CelebrationDef {
    ui::TextKey heading;   ///< "NEW!", "YOU WON"
    ui::TextKey detail{};  ///< the item's name, "+500"; empty key and fallback: none
    Color accent = Color::Hex(0xffd166);
    bool card = true;  ///< false: only the burst and the sound (over a panel of its own)
};

class Celebration : public Component {
  public:
    static constexpr int kPieces = 24;
    static constexpr int kReducedPieces = 6;
    static constexpr float kSeconds = 1.8f;

    void Update() override;
    /// Starts the celebration (a running one starts over).
    void Play(const CelebrationDef& def);
    bool Playing() const { return playing_; }
    /// Pieces of the running burst.
    int PiecesShown() const { return pieces_; }

    // Set by BuildCelebration.
    ui::CanvasGroup* group = nullptr;
    ps::Transform* cardObject = nullptr;
    ui::Image* cardBand = nullptr;
    ui::Text* headingText = nullptr;
    ui::Text* detailText = nullptr;
    std::array<ui::Image*, kPieces> confetti{};

  private:
    void Finish();
    bool playing_ = false;
    bool reduced_ = false;
    int pieces_ = 0;
    float elapsed_ = 0;
};

/// The celebration overlay under `parent` (a canvas), hidden until played.
Celebration& BuildCelebration(ps::Transform& parent);

}  // namespace ps
