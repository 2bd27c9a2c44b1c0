#include "screens/widgets/game_session_link.h"

#include <utility>

#include "battle/game_manager.h"

namespace {

GameSessionLink::Source& Connected() {
    static GameSessionLink::Source source;
    return source;
}

}  // namespace

void GameSessionLink::Connect(Source source) { Connected() = std::move(source); }

const Level* GameSessionLink::LoadedLevel() {
    const auto& get = Connected().loadedLevel;
    return get ? get() : GameManager::LoadedLevel();
}

int32_t GameSessionLink::CurrentLevel() {
    const auto& get = Connected().currentLevel;
    return get ? get() : GameManager::CurrentLevel();
}

ps::Event<>* GameSessionLink::OnGameRewardSelected() {
    const auto& get = Connected().onGameRewardSelected;
    return get ? get() : GameManager::OnGameRewardSelected();
}
