#include "checks/play/level_fit.h"

#include "checks/play/stop_items.h"

#include <algorithm>
#include <string>

#include "battle/controllers/camera_controller.h"
#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/looks/label_metrics.h"
#include "battle/session/game_manager.h"
#include "model/level.h"
#include "platform/render/text_label.h"
#include "platform/sdk/house_ad_banner.h"
#include "screens/hud/hud_layout.h"

namespace ps {

namespace {

// Rounding slack at the view's edges, in fractions.
constexpr float kEdgeSlack = 0.002f;

struct View {
    float x, y, halfWidth, halfHeight;
    static View Now(const CameraController& camera) {
        const ps::Vector3 p = camera.Position();
        return {p.x, p.y, camera.Size() * ps::kViewAspect, camera.Size()};
    }
    // `rect` in fractions of the view (0 bottom-left, 1 top-right).
    ps::ui::Rect Fraction(const ps::WorldRect& rect) const {
        const float left = (rect.left - (x - halfWidth)) / (2 * halfWidth);
        const float bottom = (rect.bottom - (y - halfHeight)) / (2 * halfHeight);
        return {left, bottom, (rect.right - rect.left) / (2 * halfWidth),
                (rect.top - rect.bottom) / (2 * halfHeight)};
    }
};

bool Overlap(const ps::ui::Rect& a, const ps::ui::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Where `r` (view fractions) is hidden while the HUD is up: "outside the view", "under Skip", or "".
std::string Hidden(const ps::ui::Rect& r, bool hud) {
    if (r.xMin() < -kEdgeSlack || r.yMin() < -kEdgeSlack || r.xMax() > 1 + kEdgeSlack ||
        r.yMax() > 1 + kEdgeSlack)
        return "outside the view";
    if (!hud) return "";
    for (const hud_layout::Area& area : hud_layout::kAreas)
        if (Overlap(r, hud_layout::Fraction(area.placement))) return std::string("under ") + area.name;
    const ps::ui::Rect banner{0, 0, 1, ps::kHouseBannerHeight / ps::ui::kReferenceResolution.y};
    if (Overlap(r, banner)) return "under the banner";
    return "";
}

class FitChecker {
  public:
    FitChecker(const Level& l, int index, std::vector<CatalogProblem>& out)
        : level(l), levelIndex(index), levelPath("Levels[" + std::to_string(index) + "]"), problems(out) {}

    void CheckStops(ps::Vector3 start, float halfHeight) {
        for (const ps::CameraStop& stop : ps::LevelCameraStops(level, start.x)) {
            const View view{stop.x, start.y, halfHeight * ps::kViewAspect, halfHeight};
            for (const StopItem& item : StopItems(level, levelPath, stop)) CheckItem(item, stop, view);
            CheckBackdrop(stop, view);
        }
    }

    void CheckLabelOverlaps() {
        for (size_t t = 0; t < level.Towers.size(); ++t) {
            const Tower& tower = level.Towers[t];
            const std::string towerPath = levelPath + ".Towers[" + std::to_string(t) + "]";
            for (size_t f = 0; f < tower.Floors.size(); ++f) {
                const std::string floorPath = towerPath + ".Floors[" + std::to_string(f) + "]";
                CheckFloorLabels(tower.Floors[f], floorPath);
                for (size_t c = 0; c < tower.Floors[f].floorChilds.size(); ++c)
                    CheckFloorLabels(tower.Floors[f].floorChilds[c],
                                     floorPath + ".floorChilds[" + std::to_string(c) + "]");
            }
        }
    }

  private:
    void Report(const std::string& path, std::string what) {
        problems.push_back({levelIndex, path, std::move(what)});
    }

    // The sky, hills and ground fill the whole view: no edge of them shows.
    void CheckBackdrop(const ps::CameraStop& stop, const View& view) {
        const auto* controller = dynamic_cast<const LevelController*>(level.GO);
        if (!controller) return;
        const ps::Vector3 at = controller->transform().position();
        const BackdropExtent& b = controller->backdrop;
        if (view.x - view.halfWidth < at.x + b.left || view.x + view.halfWidth > at.x + b.right ||
            view.y - view.halfHeight < at.y + b.bottom || view.y + view.halfHeight > at.y + b.top)
            Report(levelPath, "the sky and ground end inside the view at the " + stop.name + " stop");
    }

    void CheckItem(const StopItem& item, const ps::CameraStop& stop, const View& view) {
        const std::string hidden = Hidden(view.Fraction(item.rect), stop.hud);
        if (!hidden.empty()) Report(item.path, "lies " + hidden + " at the " + stop.name + " stop");
    }

    // The hero meets a floor's objects from the last to the first and stands beside the one it meets.
    void CheckFloorLabels(const Floor& floor, const std::string& path) {
        const FloorController* controller = ControllerOf(floor);
        if (!controller || !controller->Slots()) return;
        // A chest's worth may touch a neighbour: its "$" keeps them apart.
        std::vector<StopItem> labels;
        for (size_t o = 0; o < floor.Objs.size(); ++o) {
            const InteractObjController* object = ControllerOf(floor.Objs[o]);
            const ps::TextLabel* label = object ? object->NumberLabel() : nullptr;
            if (label)
                labels.push_back({path + ".Objs[" + std::to_string(o) + "] label " + Quoted(label->text()),
                                  ps::LabelRect(*label), label,
                                  dynamic_cast<const TreasureGoldController*>(object) != nullptr});
            else
                labels.push_back({});
        }
        for (size_t a = 0; a < labels.size(); ++a)
            for (size_t b = a + 1; b < labels.size(); ++b) {
                const bool gold = labels[a].gold || labels[b].gold;
                if (labels[a].rect.Overlaps(labels[b].rect, gold ? 0 : kLabelGap, gold ? 0 : kLabelLineGap))
                    Report(labels[a].path, "runs into " + labels[b].path);
            }
        const Character* hero = GameManager::Character();
        if (!hero || !hero->pointText || controller->IsBaseFloor()) return;
        const CharacterPosition& slots = *controller->Slots();
        ps::WorldRect heroLabel = ps::LabelRect(*hero->pointText);
        const ps::Vector3 feet = hero->transform().position();
        const float em = heroLabel.top - heroLabel.bottom;
        const float width = std::max(heroLabel.right - heroLabel.left, em * ps::LabelWidthEm("000"));
        const float middle = (heroLabel.left + heroLabel.right) * 0.5f - feet.x;
        for (size_t k = 0; k < floor.Objs.size(); ++k) {
            const int count = slots.Count();
            const bool fighter =
                floor.Objs[k].Type == InteractObjType::Enemy || floor.Objs[k].Type == InteractObjType::Boss;
            const int slot =
                static_cast<int>(k) + 2 >= count ? count - 1 : static_cast<int>(k) + (fighter ? 2 : 1);
            const ps::Transform* at = slots.Slot(slot);
            if (!at) continue;
            const ps::Vector3 p = at->position();
            const ps::WorldRect placed{p.x + middle - width * 0.5f, p.y + (heroLabel.bottom - feet.y),
                                       p.x + middle + width * 0.5f, p.y + (heroLabel.top - feet.y)};
            // A pickup beside the hero is taken at once; a fighter's number stays up for the fight.
            for (size_t j = 0; j < (fighter ? k + 1 : k); ++j)
                if (placed.Overlaps(labels[j].rect, kLabelGap, kLabelLineGap))
                    Report(labels[j].path,
                           "runs into the hero's power with the hero on slot " + std::to_string(slot));
        }
    }

    const Level& level;
    int levelIndex;
    std::string levelPath;
    std::vector<CatalogProblem>& problems;
};

}  // namespace

std::vector<CatalogProblem> CheckLoadedLevelFit(int index) {
    std::vector<CatalogProblem> problems;
    const Level* level = GameManager::LoadedLevel();
    const CameraController* camera = CameraController::Instance();
    if (!level || !camera || !camera->MainCamera()) return problems;
    FitChecker checker(*level, index, problems);
    checker.CheckStops(camera->LevelStart(), camera->Size());
    checker.CheckLabelOverlaps();
    return problems;
}

std::string CheckDropInView(const FloorController& floor) {
    const CameraController* camera = CameraController::Instance();
    const Character* hero = GameManager::Character();
    if (!camera || !camera->MainCamera() || !hero) return "";
    const View view = View::Now(*camera);
    std::string hidden = Hidden(view.Fraction(ps::FloorRect(floor)), true);
    if (!hidden.empty()) return "the floor lies " + hidden;
    const ps::Vector3 p = hero->transform().position();
    hidden = Hidden(view.Fraction({p.x - 0.5f, p.y, p.x + 0.5f, p.y + 2.5f}), true);
    if (!hidden.empty()) return "the hero stands " + hidden;
    if (hero->pointText) hidden = Hidden(view.Fraction(ps::LabelRect(*hero->pointText)), true);
    return hidden.empty() ? "" : "the hero's power lies " + hidden;
}

}  // namespace ps
