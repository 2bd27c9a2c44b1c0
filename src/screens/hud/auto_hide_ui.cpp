#include "screens/hud/auto_hide_ui.h"

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"

namespace ps {

void AutoHideUI::Awake() {
    if (GameDataManager* data = GameDataManager::Instance())
        reachNewLevel_ = data->onReachNewLevel.Subscribe([this] { Evaluate(); });
    gameLoaded_ = GameManager::OnGameLoaded().Subscribe([this] { Evaluate(); });
}

void AutoHideUI::Start() {
    Evaluate();
}

void AutoHideUI::OnDestroy() {
    reachNewLevel_.Reset();
    gameLoaded_.Reset();
}

bool AutoHideUI::ShouldShow(bool isNoAdsLevel, bool isChallenge) const {
    const bool levelCondition = !hideOnNoAdsLevel || (reverseHideOnNoAdsLevel ? isNoAdsLevel : !isNoAdsLevel);
    const bool challengeCondition = !hideOnChallenge || (reverseHideOnChallenge ? isChallenge : !isChallenge);
    return levelCondition && challengeCondition;
}

void AutoHideUI::Evaluate() {
    gameObject().SetActive(ShouldShow(GameManager::IsNoAdsLevel(), GameManager::IsChallenge()));
}

void AutoHideChallengeUI::Awake() {
    gameLoaded_ = GameManager::OnGameLoaded().Subscribe([this] { Evaluate(); });
}

void AutoHideChallengeUI::Start() {
    Evaluate();
}

void AutoHideChallengeUI::OnDestroy() {
    gameLoaded_.Reset();
}

void AutoHideChallengeUI::Evaluate() {
    gameObject().SetActive(reverse ? GameManager::IsChallenge() : !GameManager::IsChallenge());
}

}  // namespace ps
