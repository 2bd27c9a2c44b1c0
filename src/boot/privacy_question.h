#pragma once
// Headless drivers and scripted runs pass the privacy question as a player does: a tap on the
// button of their answer once the question is on screen.
#include <optional>

#include "data/privacy_consent.h"
#include "platform/base/math.h"
#include "platform/core/frame_system.h"

namespace ps {

class Engine;
class HeadlessRunner;

/// The screen point of `answer`'s button while the privacy question is shown; nullopt otherwise.
std::optional<ps::Vector2> PrivacyAnswerPoint(ConsentAnswer answer);
/// Taps `answer`'s button when the question is shown; returns whether it was shown (and tapped).
bool AnswerPrivacyQuestion(ps::HeadlessRunner& runner, ConsentAnswer answer);

/// In a frame loop the driver does not own (a window, a plain headless run): taps `answer` once the
/// question comes up, through the same pointer path as the mouse. Added to the engine while it lives.
class PrivacyQuestionTap : public ps::FrameSystem {
  public:
    PrivacyQuestionTap(ps::Engine& engine, ConsentAnswer answer);
    ~PrivacyQuestionTap() override;
    PrivacyQuestionTap(const PrivacyQuestionTap&) = delete;
    PrivacyQuestionTap& operator=(const PrivacyQuestionTap&) = delete;

    void Tick(ps::Engine& engine, ps::FramePhase phase) override;
    /// Whether it has tapped.
    bool Tapped() const { return tapped; }

  private:
    ps::Engine& engine;
    ConsentAnswer answer;
    bool tapped = false;
};

}  // namespace ps
