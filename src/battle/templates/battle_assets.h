#pragma once
// Fills the data service's template lists from the authored battle templates.
#include <filesystem>
#include <functional>

namespace ps {

class GameObject;
struct GameDataAssets;

/// Loads the floor, tower, level, interactable, hero and explosion templates of `assetsDir` into
/// `assets`. A broken template file is logged (file, member path, reason) and leaves its lists empty;
/// returns false then. `dressHero` (optional) runs on every new hero after its own components.
bool LoadBattleAssets(GameDataAssets& assets, const std::filesystem::path& assetsDir,
                      const std::function<void(ps::GameObject&)>& dressHero = {});

}  // namespace ps
