#include "screens/widgets/game_session_link.h"

#include <utility>

#include "data/game_data_manager.h"

namespace {

GameSessionLink::Source& Connected() {
    static GameSessionLink::Source source;
    return source;
}

}  // namespace

void GameSessionLink::Connect(Source source) { Connected() = std::move(source); }

const Level* GameSessionLink::LoadedLevel() {
    const auto& get = Connected().loadedLevel;
    return get ? get() : nullptr;
}

int32_t GameSessionLink::CurrentLevel() {
    if (const auto& get = Connected().currentLevel) return get();
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->GetLevel() : 0;
}

ps::Event<>* GameSessionLink::OnGameRewardSelected() {
    const auto& get = Connected().onGameRewardSelected;
    return get ? get() : nullptr;
}
