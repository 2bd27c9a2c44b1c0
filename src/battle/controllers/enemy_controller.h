#pragma once
// An enemy (and the boss): attacks a hero who is about to lose, collapses as a ragdoll when
// beaten and stays on its floor (fading out a moment later, so it never covers a number); the boss is thrown
// away by the hero's last blow. Its animator answers the events "OnHitCharacter" and "OnKillCharacter" of its
// attack.
#include <functional>
#include <vector>

#include "battle/controllers/interact_obj_controller.h"
#include "platform/anim/animation_event_table.h"

namespace ps {

class Rigidbody;
class FigureFade;

class EnemyController : public InteractObjController, public ps::IAnimationEventReceiver {
  public:
    /// Sideways push given to the beaten body, away from the hero (0: it just falls).
    float collapsePush = 2.5f;
    /// A beaten body lies this long, then fades out over the second time (the numbers stay clear).
    static constexpr float kCorpseSeconds = 1.2f;
    static constexpr float kCorpseFadeSeconds = 0.6f;

    /// Gathers the ragdoll bodies among its children.
    void Awake() override;
    /// StandUp, then the base Init.
    void Init(InteractObj* data) override;
    /// Standing as a fresh figure again, whatever the last play left: the ragdoll out of the physics
    /// world with its bodies still and kinematic, the animator on and back at its start, the number
    /// in its template's colour (a pooled boss shown outside a level, as the challenge pages do, needs
    /// no record for it).
    void StandUp();
    /// Base step; triggers "Attack" when the hero will lose this encounter.
    void StartInteract(Character* character) override;
    /// Label off, Interacted; ends the hero's encounter when it loses, else collapses as a ragdoll.
    void OnStopInteract() override;

    /// Animation events of the attack: the hero flinches, then its encounter ends.
    void OnHitCharacter();
    void OnKillCharacter();
    /// Throws the boss away: "Blow" = 1, up by 3, 46 to the right in 1.2 seconds (linear), then
    /// `callback`; the camera follows the flight.
    void BlowBoss(std::function<void()> callback);

    void RegisterAnimationEvents(ps::AnimationEventTable& table) override;
    const std::vector<ps::Rigidbody*>& Ragdoll() const { return rigidbodies; }

  protected:
    /// Resets "Attack", then the base Remove.
    void Remove() override;

  private:
    std::vector<ps::Rigidbody*> rigidbodies;
    FigureFade* fade = nullptr;
    ps::Color labelColour_ = ps::Color::White();  // the template's, kept at Awake
};

}  // namespace ps
