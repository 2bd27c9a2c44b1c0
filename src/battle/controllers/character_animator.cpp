/*
 * Turns the hero's actions into animator parameters and triggers, and passes the animation's
 * events back to Character. A call such as Attack only sets a trigger; the outcome follows later,
 * when the clip fires an event registered in RegisterAnimationEvents. Run is the exception: it
 * moves the hero with a tween and reports through a stored callback. The calls that set parameters
 * do nothing without an animator.
 */
#include "battle/controllers/character_animator.h"

#include <cmath>
#include <utility>

#include "battle/controllers/character.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_targets.h"

namespace ps {

void CharacterAnimator::Awake() {
    character = GetComponent<Character>();
    if (!animator) animator = GetComponent<ps::Animator>();
}

void CharacterAnimator::OnEnable() {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetFloat("Speed", 0);
}

// A trigger stays set until a transition uses it, so one left pending would fire when the hero is
// enabled again. The reset and the zero-length Evaluate, which applies the pose, come before the
// animator is switched off.
void CharacterAnimator::OnDisable() {
    if (!animator) return;
    animator->Rebind();
    animator->SetBool("GrabStart", false);  // a bool in the controller: not held any more
    for (const char* trigger :
         {"Attack", "Hit", "Get", "Win", "ChangeSize", "AttackBoss", "HitAlly", "Pickup", "StopRun"})
        animator->ResetTrigger(trigger);
    animator->Evaluate(0);
    animator->SetEnabled(false);
}

void CharacterAnimator::Grab(bool isGrab) {
    if (animator) animator->SetBool("GrabStart", isGrab);
}

void CharacterAnimator::Attack() {
    if (!animator) return;
    const int variants = character ? character->maxAttack : 1;
    // The variant is set before the trigger so that the attack starts with the right one. Without
    // a Character there is a single variant.
    animator->SetFloat("AttackRandom", static_cast<float>(ps::Random::Shared().Range(0, variants)));
    animator->SetTrigger("Attack");
}

void CharacterAnimator::HitAlly(int allyNum) {
    if (!animator) return;
    animator->SetInteger("AllyNum", allyNum);
    animator->SetTrigger("HitAlly");
}

// Any positive velocity counts as running: 0.2 and 7 both give 1, while zero or less gives 0.
void CharacterAnimator::SpeedAnim(float velocity) {
    if (animator) animator->SetFloat("Speed", velocity > 0 ? 1.0f : 0.0f);
}

void CharacterAnimator::Pickup() {
    if (animator) animator->SetTrigger("Pickup");
}

void CharacterAnimator::OpenTreasure() {
    Pickup();
}

void CharacterAnimator::AttackBoss() {
    if (animator) animator->SetTrigger("AttackBoss");
}

void CharacterAnimator::Hit() {
    if (animator) animator->SetTrigger("Hit");
}

void CharacterAnimator::GetItem() {
    if (animator) animator->SetTrigger("Get");
}

void CharacterAnimator::PowerUp() {
    GetItem();
}

void CharacterAnimator::ChangeWeapon(int weaponType) {
    if (!animator) return;
    animator->SetTrigger("Get");
    animator->SetFloat("WeaponType", static_cast<float>(weaponType));
}

void CharacterAnimator::ChangeSize() {
    if (animator) animator->SetTrigger("ChangeSize");
}

void CharacterAnimator::Win() {
    if (animator) animator->SetTrigger("Win");
}

void CharacterAnimator::OnEndAttack() {
    if (character) character->OnInteractAnimCompleted();
}

// Despite its name, time divides the distance like a speed: 6 units at 2 take 3 seconds, and zero
// or less gives a duration of 0. The tween moves the local position, so the world target is first
// converted into the parent's space.
void CharacterAnimator::Run(ps::Vector3 position, float time, std::function<void()> onCompleted) {
    SpeedAnim(1);
    ps::Transform& self = transform();
    const ps::Vector3 local = self.parent() ? self.parent()->InverseTransformPoint(position) : position;
    const float distance = ps::Vector3::Distance(position, self.position());
    const float duration = time > 0 ? std::fabs(distance) / time : 0.0f;
    runDone = std::move(onCompleted);
    // Each run takes a new number. If run 2 starts before run 1 completes, runDone already belongs
    // to run 2, and the mismatch keeps run 1 from calling it early.
    ps::tween::LocalMoveTo(self, local, duration).OnComplete([this, serial = ++runSerial] {
        SpeedAnim(0);
        if (serial != runSerial) return;
        std::function<void()> done = std::move(runDone);
        // Cleared before the call, because the callback may start another run, whose own runDone
        // must not be wiped.
        runDone = nullptr;
        if (done) done();
    });
}

void CharacterAnimator::RegisterAnimationEvents(ps::AnimationEventTable& table) {
    table.Add("OnEndAttack", ps::AnimationEventTable::Handler([this] { OnEndAttack(); }), this);
    table.Add("OnHitObj", ps::AnimationEventTable::Handler([this] {
                  if (character) character->OnHitObj();
              }),
              this);
    table.Add("OnKillObj", ps::AnimationEventTable::Handler([this] {
                  if (character) character->OnKillObj();
              }),
              this);
    table.Add("OnBlowBoss", ps::AnimationEventTable::Handler([this] {
                  if (character) character->OnBlowBoss();
              }),
              this);
    table.Add("ExplosionFloor", ps::AnimationEventTable::Handler([this] {
                  if (character) character->ExplosionFloor();
              }),
              this);
}

}  // namespace ps
