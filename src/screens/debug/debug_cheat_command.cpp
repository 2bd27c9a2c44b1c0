#include "screens/debug/debug_cheat_command.h"

#include <stdexcept>
#include <string>

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/base/debug_console.h"
#include "platform/core/engine.h"
#include "screens/ui_manager.h"

namespace ps {

void DebugCheatCommand::Inject(Container& container) {
    console = container.TryResolve<DebugConsole>();
}

void DebugCheatCommand::Start() {
    if (!console) return;
    console->Register({.name = "level",
                       .description = "Play level at [level]",
                       .argument = ConsoleArgument::Number,
                       .action = [](std::optional<int32_t> level) { PlayLevel(level.value_or(1)); }});
    console->Register({.name = "gold",
                       .description = "Add [gold] gold",
                       .argument = ConsoleArgument::Number,
                       .action = [](std::optional<int32_t> gold) { AddGold(gold.value_or(0)); }});
}

void DebugCheatCommand::PlayLevel(int level) {
    // A level outside the catalog would leave the player on a level that does not exist.
    const GameDataManager* catalog = GameDataManager::Instance();
    const int levels = catalog ? catalog->GetAllLevel() : 0;
    if (level < 1 || level > levels)
        throw std::out_of_range("there is no level " + std::to_string(level) + " (1 to " +
                                std::to_string(levels) + ")");
    if (GameManager* session = GameManager::Instance()) session->UnloadLevel(false);
    if (GameDataManager* data = GameDataManager::Instance()) data->ReachLevel(level - 1);
    if (UIManager* ui = UIManager::Instance()) ui->StartGame();
}

void DebugCheatCommand::AddGold(int gold) {
    if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(gold);
}

}  // namespace ps
