#pragma once
// The player's one gesture, on the hero: press on the hero to pick it up (the floors that may take it
// light up), drag it over a floor (the floor under it is marked) and let go to seat it on that
// floor's slot and start the encounter there. Leaving a finished floor of the enemy tower collapses
// it. Runs every frame while enabled; the hero enables it exactly while it is draggable.
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/physics/physics_layers.h"

namespace ps {

class Camera;
class GameObject;

struct Floor;
class Character;
class FloorController;
class LevelController;
class TowerController;

class DragCharacterController : public ps::Component {
  public:
    static constexpr float kRayLength = 1000;
    static constexpr float kSoundVolume = 0.7f;

    /// Raised on release when the hero is seated on the slot its target floor names (the tutorial
    /// listens). Not raised for a drop on a floor with nothing left to meet.
    static ps::Event<FloorController&> onNextFloor;

    // Set by the template.
    ps::LayerMask playerMask;  ///< layers of the hero's pick collider
    ps::LayerMask towerMask;   ///< layers of the floors' colliders

    /// Takes the main camera and the Character on this object, and hands itself to the Character.
    void Awake() override;
    /// Press, hold and release of the primary pointer, in that order, within one frame.
    void Update() override;
    /// A hero going back into the pool forgets its drag and its floor (switching only this component
    /// off keeps both).
    void OnDisable() override;

    bool IsDrag() const { return isDrag; }
    bool IsTower() const { return isTower; }
    /// The floor that receives the hero on release, or nullptr.
    FloorController* FloorPlayerIn() const { return floorPlayerIn; }
    /// The floors that may receive the hero in this drag.
    const std::vector<FloorController*>& FloorsSelected() const { return floorsSelected; }

    /// Whether a press at screen point `screen` lands on the hero.
    bool HitsHero(ps::Vector2 screen) const;
    /// A press while the hero could not be dragged (a camera pan): once it can, a pointer still held
    /// picks it up there and then, as if pressed that moment, when the press was on the hero
    /// (`onHero`) or the finger is on the hero by then.
    void AcceptHeldPress(bool onHero) {
        heldPress = true;
        heldPressOnHero = onHero;
    }
    bool HeldPressWaiting() const { return heldPress; }

  private:
    /// False when the press missed the hero (the rest of the frame is skipped).
    bool OnPress();
    /// The hero picked up at the pointer: the floors that may take it light up.
    void BeginDrag();
    void OnHold();
    void OnRelease();

    /// The loaded level's controller, or nullptr.
    LevelController* Level() const;
    /// The floor controller hit by a ray through the pointer on `mask`'s layers, or nullptr; `hit`
    /// tells whether anything was hit.
    FloorController* CastAt(ps::Vector2 screen, ps::LayerMask mask, bool& hit) const;
    /// Offers `floor` when it has something left to meet and its gate is open.
    void OfferEnemyFloor(FloorController& floor);
    void Select(FloorController* floor);
    /// The floor the hero stands in (hierarchy), or nullptr.
    FloorController* HeroFloor() const;
    /// Treasure taken on `prev` leaves the scene; a finished floor of the enemy tower collapses.
    void LeaveFloor(FloorController& prev, const TowerController* base);
    void Seat(FloorController& floor, int slot);
    void HideOverlays(const TowerController* current);

    ps::Camera* mainCamera = nullptr;
    Character* character = nullptr;
    bool isDrag = false;
    bool heldPress = false;
    bool heldPressOnHero = false;
    bool isTower = false;
    FloorController* floorPlayerIn = nullptr;
    ps::Vector3 startScreenPoint{};
    ps::Vector3 startCharacterPoint{};
    std::vector<Floor*> floors;
    std::vector<FloorController*> floorsSelected;
};

/// The hero's drag handler: the one it has, or a new one with the game's masks (the hero's pick box
/// on "Player", the floors on "Floor"). Fits LoadHeroPrefabs' `extend`.
DragCharacterController& AddDragHandler(ps::GameObject& hero);

}  // namespace ps
