#include "boot/privacy_question.h"

#include "boot/find_shown.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "screens/ui_manager.h"

namespace ps {

std::optional<ps::Vector2> PrivacyAnswerPoint(ConsentAnswer answer) {
    if (answer == ConsentAnswer::Unanswered) return std::nullopt;
    const UIManager* ui = UIManager::Instance();
    ps::GameObject* question = ui ? ui->consentDialog.Get() : nullptr;
    if (!question || !question->activeInHierarchy()) return std::nullopt;
    const char* name = answer == ConsentAnswer::Granted ? "Accept" : "Decline";
    ps::GameObject* button = FindShown(question->transform(), name);
    if (!button) return std::nullopt;
    return ps::ui::RectTransformUtility::LocalPointToScreenPoint(ps::ui::EnsureRectTransform(*button), {0, 0});
}

bool AnswerPrivacyQuestion(ps::HeadlessRunner& runner, ConsentAnswer answer) {
    const auto point = PrivacyAnswerPoint(answer);
    if (!point) return false;
    runner.TapAt(*point);
    runner.Step(2);
    return true;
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
