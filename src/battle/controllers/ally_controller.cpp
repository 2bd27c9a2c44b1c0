#include "battle/controllers/ally_controller.h"

#include "battle/session/hero_session.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace ps {

namespace {
bool IsBonusLevel(ps::Engine& engine) {
    HeroSession* session = SessionOf(engine);
    const Level* level = session ? session->LoadedLevel() : nullptr;
    return level && level->IsBonus();
}
}  // namespace

void AllyController::OnEnable() {
    InteractObjController::OnEnable();
    if (HeroSession* session = SessionOf(engine()))
        gameEndListener = session->OnGameEnd().Subscribe([this](bool gameWin) { OnGameEnd(gameWin); });
}

void AllyController::OnDisable() {
    gameEndListener.Reset();
}

void AllyController::Init(InteractObj* record) {
    InteractObjController::Init(record);
    if (animator) animator->SetBool("IsBonus", IsBonusLevel(engine()));
}

void AllyController::OnStopInteract() {
    if (interacted) return;
    if (animator) animator->SetTrigger(IsBonusLevel(engine()) ? "Hit" : "Win");
    HideLabel();
    ps::log::Info(gameObject().name, " OnStopInteract");
    interacted = true;
}

void AllyController::OnGameEnd(bool gameWin) {
    if (!animator) return;
    // Without listed animations, "WinAnim" keeps its value.
    if (!winRandomAnimIndexes.empty()) {
        const int pick = ps::Random::Shared().Range(0, static_cast<int>(winRandomAnimIndexes.size()));
        animator->SetInteger("WinAnim", winRandomAnimIndexes[static_cast<size_t>(pick)]);
    }
    animator->SetTrigger(gameWin ? "Win" : "Lost");
}

void AllyController::Remove() {
    if (animator) {
        animator->ResetTrigger("Win");
        animator->ResetTrigger("Lost");
    }
    InteractObjController::Remove();
}

}  // namespace ps
