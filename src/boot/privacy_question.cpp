#include "boot/privacy_question.h"

#include "boot/shown_taps.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/ui_manager.h"

namespace ps {

namespace {

// The question while it is on screen, else nullptr.
ps::GameObject* ShownQuestion() {
    const UIManager* ui = UIManager::Instance();
    ps::GameObject* question = ui ? ui->consentDialog.Get() : nullptr;
    return question && question->activeInHierarchy() ? question : nullptr;
}

const char* ButtonOf(ConsentAnswer answer) {
    return answer == ConsentAnswer::Granted ? "Accept" : "Decline";
}

}  // namespace

std::optional<ps::Vector2> PrivacyAnswerPoint(ConsentAnswer answer) {
    ps::GameObject* question = ShownQuestion();
    if (!question || answer == ConsentAnswer::Unanswered) return std::nullopt;
    ps::GameObject* button = FindShown(question->transform(), ButtonOf(answer));
    if (!button) return std::nullopt;
    return ps::ui::RectTransformUtility::LocalPointToScreenPoint(ps::ui::EnsureRectTransform(*button),
                                                                 {0, 0});
}

bool AnswerPrivacyQuestion(ps::HeadlessRunner& runner, ConsentAnswer answer) {
    return answer != ConsentAnswer::Unanswered && TapShown(runner, ShownQuestion(), ButtonOf(answer));
}

PrivacyQuestionTap::PrivacyQuestionTap(ps::Engine& engine_, ConsentAnswer answer_)
    : engine(engine_), answer(answer_) {
    engine.AddSystem(ps::FramePhase::AfterLateUpdate, *this);
}

PrivacyQuestionTap::~PrivacyQuestionTap() {
    engine.RemoveSystem(*this);
}

void PrivacyQuestionTap::Tick(ps::Engine&, ps::FramePhase) {
    if (tapped) return;
    // Fed now, seen by the next frame, as the window's mouse is.
    if (const auto point = PrivacyAnswerPoint(answer)) {
        engine.input().FeedPointerDown(*point);
        engine.input().FeedPointerUp(*point);
        tapped = true;
    }
}

}  // namespace ps
