#include "battle/session/game_manager_links.h"

#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "battle/session/session_camera.h"
#include "data/game_data_manager.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"

namespace ps {

GameManagerLinks::GameManagerLinks(GameManager& owner)
    : manager(owner), asHeroSession(owner.engine().container(), *this), asSessionInfo(*this) {}

GameManagerLinks::~GameManagerLinks() = default;

Level* GameManagerLinks::LoadedLevel() {
    return manager.loadedLevel;
}

void GameManagerLinks::OnCharacterInteractionCompleted(Character& character) {
    manager.OnCharacterInteractionCompleted(character);
}

void GameManagerLinks::HideInGameHUD() {
    if (ScreenFlow* flow = ps::Current<ScreenFlow>()) flow->HideInGameHUD();
}

void GameManagerLinks::AddGold(int32_t amount) {
    if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(amount);
}

void GameManagerLinks::CameraFollowBossFly(float space, float duration) {
    if (SessionCamera* camera = CameraOf(manager.engine())) camera->CameraFollowBossFly(space, duration, {});
}

void GameManagerLinks::Vibrate(int milliseconds) {
    GameDataManager* data = GameDataManager::Instance();
    if (data && !data->CanVibrate()) return;
    if (manager.device) manager.device->Vibrate(milliseconds);
}

std::string GameManagerLinks::PlayerSelectedWeapon() {
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->PlayerSelectedWeapon() : std::string();
}

int32_t GameManagerLinks::PlayerSelectedWeaponType() {
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->PlayerSelectedWeaponType() : 0;
}

ps::Event<bool>& GameManagerLinks::OnGameEnd() {
    return GameManager::OnGameEnd();
}

bool GameManagerLinks::IsNoAdsLevel() const {
    return GameManager::IsNoAdsLevel();
}
int GameManagerLinks::CurrentLevel() const {
    return GameManager::CurrentLevel();
}

}  // namespace ps
