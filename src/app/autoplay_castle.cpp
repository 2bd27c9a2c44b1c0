#include "app/autoplay_castle.h"

#include <string>

#include "castle/castle_controller.h"
#include "castle/castle_floor.h"
#include "castle/castle_screen.h"
#include "castle/drag_character_dance_controller.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"

namespace ps {

namespace {

using Data::Config::FloorType;
using ps::CastleFloor;
using ps::DragCharacterDanceController;

constexpr float kGoldTickWait = ps::CastleScreen::kGoldTickSeconds + ps::CastleScreen::kFlightWaitSeconds +
                                ps::CastleScreen::kFlightSeconds + 0.3f;

ps::Vector2 ScreenOf(const ps::Scene& scene, ps::Vector3 world) {
    const ps::Vector3 p = ps::Camera::MainOf(scene)->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void DragOnto(ps::HeadlessRunner& runner, DragCharacterDanceController& figure, const CastleFloor& floor) {
    runner.Drag(ScreenOf(runner.scene(), figure.transform().position() + ps::Vector3{0, 1, 0}),
                ScreenOf(runner.scene(), floor.transform().position()), 12);
    runner.Step(2);
}

// The first locked gold floor the player can pay for in full, or nullptr.
CastleFloor* AffordableFloor(const ps::CastleController& castle, int32_t gold) {
    // PairedFloors bounds the loop because both the configuration and the saved data of a floor
    // are read here.
    for (size_t i = 0; i < castle.PairedFloors(); ++i) {
        CastleFloor* floor = castle.castleFloors[i];
        // The value already stored for the floor counts towards its price: with an amount of 500
        // and a stored 200, 300 gold is enough and 299 is not.
        if (floor->IsLocked() && floor->Config()->floorType == FloorType::Gold &&
            gold + floor->Data()->value >= floor->Config()->amount)
            return floor;
    }
    return nullptr;
}

// The first unlocked floor with a free slot for `figure`'s kind (for a collector: one holding an ally).
CastleFloor* FloorWithRoom(const ps::CastleController& castle, ps::Person kind) {
    for (size_t i = 0; i < castle.PairedFloors(); ++i) {
        CastleFloor* floor = castle.castleFloors[i];
        if (floor->IsLocked() || !floor->gameObject().activeInHierarchy()) continue;
        // A floor without an ally is passed over for a collector, even when it has a free slot.
        if (kind == ps::Person::BlackMan && floor->CollectFemale() == 0) continue;
        const auto& slots = kind == ps::Person::Women ? floor->femalePosition : floor->blackManPosition;
        if (ps::CastleController::FreeSpot(slots)) return floor;
    }
    return nullptr;
}

DragCharacterDanceController* WaitingCollector(const ps::CastleController& castle) {
    for (ps::Transform* spot : castle.posBlackManDefault)
        if (auto* man = spot->gameObject().GetComponentInChildren<DragCharacterDanceController>())
            if (!man->isFalling) return man;
    return nullptr;
}

}  // namespace

std::string PlayCastleVisit(ps::HeadlessRunner& runner) {
    ps::CastleScreen* screen = ps::CastleScreen::Instance();
    GameDataManager* data = GameDataManager::Instance();
    // The null tests come first, so the wait of up to 5 seconds runs only when there is a screen
    // to ask.
    if (!screen || !data || !runner.RunUntil([&] { return screen->started(); }, 5))
        return "castle: not shown";
    if (screen->castleControllers.empty()) return "castle: no castle to play";
    ps::CastleController& castle = *screen->castleControllers.at(static_cast<size_t>(screen->currentIndex));
    runner.RunFor(0.5f);

    std::string line = "castle " + std::to_string(screen->currentIndex + 1) + ":";
    if (CastleFloor* floor = AffordableFloor(castle, data->PlayerGold()); floor && castle.characterModel) {
        DragOnto(runner, *castle.characterModel, *floor);
        // The lock is read again after the drag, so the line reports what the game did and not
        // what was expected.
        line += " floor " + floor->Config()->Id + (floor->IsLocked() ? " still locked" : " unlocked") + ",";
    }
    if (!castle.femaleInDefaults.empty())
        if (CastleFloor* floor = FloorWithRoom(castle, ps::Person::Women)) {
            DragOnto(runner, *castle.femaleInDefaults.front(), *floor);
            line += " ally to floor " + floor->Config()->Id + ",";
        }
    if (DragCharacterDanceController* man = WaitingCollector(castle))
        if (CastleFloor* floor = FloorWithRoom(castle, ps::Person::BlackMan)) {
            DragOnto(runner, *man, *floor);
            line += " collector to floor " + floor->Config()->Id + ",";
        }
    // Taken after the drags, so gold spent on a floor does not lower the reported payout: 120
    // before and 150 after the wait gives "+30".
    const int32_t before = data->PlayerGold();
    runner.RunFor(kGoldTickWait);
    return line + " gold tick +" + std::to_string(data->PlayerGold() - before) + ", gold " +
           std::to_string(data->PlayerGold());
}

}  // namespace ps
