#include "battle/controllers/treasure_gold_controller.h"

#include "battle/looks/label_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "battle/session/hero_session.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps {

std::string TreasureGoldText(float value) {
    char text[48];
    // From seven digits before the point upwards the text can turn to an exponent: 12345678 shows
    // as "1.234568e+07$".
    std::snprintf(text, sizeof text, "%.7g$", static_cast<double>(value));
    return text;
}

void TreasureGoldController::Init(InteractObj* record) {
    InteractObjController::Init(record);
    if (hpText) hpText->SetEnabled(false);
    if (goldText) {
        if (!goldTextKept) {
            goldTextY = goldText->transform().localPosition().y;
            goldTextColor = goldText->color();
            goldTextSize = goldText->fontSize();
            goldTextKept = true;
        }
        ps::TweenManager* tweens = engine().tweens();
        if (tweens) tweens->KillTarget(goldText->gameObject());
        ps::Vector3 at = goldText->transform().localPosition();
        goldText->transform().SetLocalPosition({at.x, goldTextY, at.z});
        goldText->SetColor(goldTextColor);
        goldText->SetEnabled(true);
        goldText->SetText(TreasureGoldText(record ? record->GamePoint.Point : 0));
        // Like the other numbers, a long worth shrinks to its slot.
        goldText->SetFontSize(ps::FitLabelSize(goldText->text(), goldTextSize, kLabelMaxWidth));
    }
}

ps::TextLabel* TreasureGoldController::NumberLabel() const {
    return goldText && goldText->enabled() && !goldText->text().empty() ? goldText : nullptr;
}

void TreasureGoldController::LiftGoldText() {
    if (!goldText || !engine().tweens()) {
        if (goldText) goldText->SetEnabled(false);
        return;
    }
    // The gold leaves the opened chest: it rises, fades and is gone.
    ps::TextLabel* label = goldText;
    ps::tween::LocalMoveY(label->transform(), goldTextY + kGoldRise, kGoldLiftSeconds)
        .SetTarget(label->gameObject());
    ps::tween::FadeTo(*label, 0, kGoldLiftSeconds).OnComplete([label] { label->SetEnabled(false); });
}

void TreasureGoldController::StartInteract(Character* hero) {
    if (interacted) return;
    character = hero;
}

void TreasureGoldController::OnStopInteract() {
    if (interacted) return;
    HideLabel();
    ps::log::Info(gameObject().name, " OnStopInteract");
    interacted = true;
    if (animator) animator->SetTrigger("Hit");
    const float worth = data ? data->GamePoint.Point : 0;
    // Halves go to the even neighbour (the default rounding mode); a worth beyond the gold range pays its
    // limit.
    double rounded = std::nearbyint(static_cast<double>(worth));
    if (std::isnan(rounded)) rounded = 0;
    const auto gold = static_cast<int32_t>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
    if (HeroSession* session = SessionOf(engine())) session->AddGold(gold);
    LiftGoldText();
}

}  // namespace ps
