#include "battle/controllers/enemy_controller.h"

#include <utility>

#include "battle/controllers/character.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/figure_fade.h"
#include "battle/session/hero_session.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_targets.h"

namespace ps {

void EnemyController::Awake() {
    rigidbodies = GetComponentsInChildren<ps::Rigidbody>(true);
    fade = GetComponent<FigureFade>();
    if (!fade) fade = &gameObject().AddComponent<FigureFade>();
    if (hpText) labelColour_ = hpText->color();
}

void EnemyController::Init(InteractObj* record) {
    StandUp();
    InteractObjController::Init(record);
}

void EnemyController::StandUp() {
    for (ps::Rigidbody* body : rigidbodies) {
        body->SetKinematic(true);
        body->SetVelocity(ps::Vector3::Zero());
        body->SetAngularVelocity(ps::Vector3::Zero());
    }
    SetRagdollPhysics(gameObject(), false);
    if (fade) fade->Restore();
    if (hpText) hpText->SetColor(labelColour_);
    if (animator) animator->SetEnabled(true);
    ResetAnimator();  // its parameters too ("Blow")
}

void EnemyController::StartInteract(Character* hero) {
    InteractObjController::StartInteract(hero);
    if (character && character->WillDie() && animator) animator->SetTrigger("Attack");
}

void EnemyController::OnStopInteract() {
    if (interacted) return;
    HideLabel();
    interacted = true;
    if (character && character->WillDie()) {
        character->ObjKillCharacter();
        return;
    }
    if (animator) animator->SetEnabled(false);
    RejoinRagdoll(gameObject());
    for (ps::Rigidbody* body : rigidbodies) body->SetKinematic(false);
    SetRagdollPhysics(gameObject(), true);
    const float away =
        character && character->transform().position().x > transform().position().x ? -1.0f : 1.0f;
    if (collapsePush != 0)
        for (ps::Rigidbody* body : rigidbodies)
            body->AddForce({away * collapsePush, collapsePush * 0.5f, 0}, ps::ForceMode::VelocityChange);
    // The body is seen to fall, then clears off the floor's numbers.
    if (fade) fade->FadeOut(kCorpseSeconds, kCorpseFadeSeconds);
}

void EnemyController::OnHitCharacter() {
    if (character) character->ObjHitCharacter();
}

void EnemyController::OnKillCharacter() {
    if (character) character->ObjKillCharacter();
}

void EnemyController::BlowBoss(std::function<void()> callback) {
    if (animator) animator->SetFloat("Blow", 1);
    HideLabel();  // the beaten boss's number does not fly along on its own
    // The flying body parts are what the tower beside it feels.
    SetRagdollPhysics(gameObject(), true);
    ps::Transform& self = transform();
    ps::Vector3 local = self.localPosition();
    local.y += 3;
    self.SetLocalPosition(local);
    ps::tween::LocalMoveX(self, local.x + 46, 1.2f).SetEase(ps::Ease::Linear).OnComplete(std::move(callback));
    if (HeroSession* session = SessionOf(engine())) session->CameraFollowBossFly(56, 1.4f);
}

void EnemyController::Remove() {
    // A trigger not yet consumed would otherwise start an attack when the object is used again.
    if (animator) animator->ResetTrigger("Attack");
    InteractObjController::Remove();
}

void EnemyController::RegisterAnimationEvents(ps::AnimationEventTable& table) {
    table.Add("OnHitCharacter", ps::AnimationEventTable::Handler([this] { OnHitCharacter(); }), this);
    table.Add("OnKillCharacter", ps::AnimationEventTable::Handler([this] { OnKillCharacter(); }), this);
}

}  // namespace ps
