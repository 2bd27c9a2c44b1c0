#pragma once
// The castle and figure templates built from the authored castle file, drawn from shapes in the
// battle's style, and the call that hands them to the data service's assets.
#include <filesystem>
#include <memory>

#include "battle/templates/figure_template_file.h"
#include "castle/castle_template.h"
#include "castle/person.h"
#include "platform/core/prefab.h"

namespace ps {

struct GameDataAssets;

struct AnimatorController;
class AppearanceLibrary;

/// Physics layers of the castle, apart from the battle's so neither drag sees the other's objects.
inline constexpr int kCastleFigureLayer = 14;  ///< "CastleFigure": the figures' pick boxes
inline constexpr int kCastleFloorLayer = 15;   ///< "CastleFloor": the floors' boxes
/// Names the two layers; cheap to call again.
void DefineCastleLayers();

/// The castle scene: towers, floors with their lock, price widget, decoration, burst and slots, the
/// waiting spots, the hero's spot, the gold spawn points and the end point, with its CastleController.
Prefab MakeCastlePrefab(const CastleTemplate& castle);
/// A castle figure of kind `person`, drawn and posed by `figures`, with its DragCharacterDanceController.
/// With `dressedAs` it is the library's hero in the player's skin, armor and weapon (the hero figure),
/// else it wears the template's look.
Prefab MakeCastleFigurePrefab(const CastleFigureTemplate& figure, Person person,
                              std::shared_ptr<const AnimatorController> controller,
                              const figure_file::FigureAssets& figures,
                              const AppearanceLibrary* dressedAs = nullptr);
/// Fills the castle and figure templates of `assets` from `assetsDir`/templates/castle.json. A broken
/// file is logged and leaves them empty; returns false then.
bool LoadCastleAssets(GameDataAssets& assets, const std::filesystem::path& assetsDir);

}  // namespace ps
