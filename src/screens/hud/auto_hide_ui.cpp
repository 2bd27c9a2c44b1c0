#include "screens/hud/auto_hide_ui.h"

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"

namespace ps {

void AutoHideUI::Awake() {
    if (GameDataManager* data = GameDataManager::Instance()) {
        data_ = data;
        dataObject_ = data->gameObject().Ref();
        reachNewLevel_ = data->onReachNewLevel.Add([this] { Evaluate(); });
    }
    gameLoaded_ = GameManager::OnGameLoaded().Add([this] { Evaluate(); });
}

void AutoHideUI::Start() {
    Evaluate();
}

void AutoHideUI::OnDestroy() {
    if (dataObject_.IsAlive() && reachNewLevel_.IsValid()) data_->onReachNewLevel.Remove(reachNewLevel_);
    GameManager::OnGameLoaded().Remove(gameLoaded_);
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
    gameLoaded_ = GameManager::OnGameLoaded().Add([this] { Evaluate(); });
}

void AutoHideChallengeUI::Start() {
    Evaluate();
}

void AutoHideChallengeUI::OnDestroy() {
    GameManager::OnGameLoaded().Remove(gameLoaded_);
}

void AutoHideChallengeUI::Evaluate() {
    gameObject().SetActive(reverse ? GameManager::IsChallenge() : !GameManager::IsChallenge());
}

}  // namespace ps
