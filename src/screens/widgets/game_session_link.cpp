#include "screens/widgets/game_session_link.h"

#include <utility>

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"

namespace ps {

namespace {

GameSessionLink::Source& Connected() {
    static GameSessionLink::Source source;
    return source;
}

/// A session is running (its answers then count, even a level number of 0).
bool SessionInScene() {
    return GameManager::IsRunning();
}

}  // namespace

void GameSessionLink::Connect(Source source) {
    // Replaces all three functions together, so connecting a default Source brings back
    // GameManager's answers.
    Connected() = std::move(source);
}

const Level* GameSessionLink::LoadedLevel() {
    const auto& get = Connected().loadedLevel;
    return get ? get() : GameManager::LoadedLevel();
}

int32_t GameSessionLink::CurrentLevel() {
    if (const auto& get = Connected().currentLevel) return get();
    if (SessionInScene()) return GameManager::CurrentLevel();
    GameDataManager* data = GameDataManager::Instance();
    // Reached only with neither a connected function nor a session; 0 then means that there is no
    // player data either.
    return data ? data->GetLevel() : 0;
}

int32_t GameSessionLink::PlayedLevel() {
    if (const auto& get = Connected().playedLevel) return get();
    if (SessionInScene()) return GameManager::PlayedLevel();
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->GetLevel() : 0;
}

ps::Event<>* GameSessionLink::OnGameRewardSelected() {
    const auto& get = Connected().onGameRewardSelected;
    return get ? get() : GameManager::OnGameRewardSelected();
}

}  // namespace ps
