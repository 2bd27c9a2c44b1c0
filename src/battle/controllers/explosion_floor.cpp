#include "battle/controllers/explosion_floor.h"

#include "audio/audio_manager.h"
#include "battle/controllers/interact_obj_controller.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/drawable.h"

namespace ps {

namespace {
void Show(const std::vector<ps::Drawable*>& drawings, bool show) {
    for (ps::Drawable* drawing : drawings) drawing->SetEnabled(show);
}
}  // namespace

void ExplosionFloor::Awake() {
    floorSegments = GetComponentsInChildren<ps::Rigidbody>(true);
    startSegmentPos.clear();
    startSegmentEulerAngles.clear();
    for (ps::Rigidbody* segment : floorSegments) {
        startSegmentPos.push_back(segment->transform().localPosition());
        startSegmentEulerAngles.push_back(segment->transform().localEulerAngles());
        segment->SetKinematic(true);
    }
    drawings = GetComponentsInChildren<ps::Drawable>(true);
}

void ExplosionFloor::OnEnable() {
    Reset();
}

void ExplosionFloor::Reset() {
    for (size_t i = 0; i < floorSegments.size(); ++i) {
        ps::Rigidbody& segment = *floorSegments[i];
        segment.SetVelocity({});
        segment.SetAngularVelocity({});
        segment.SetKinematic(true);
        segment.transform().SetLocalPosition(startSegmentPos[i]);
        segment.transform().SetLocalEulerAngles(startSegmentEulerAngles[i]);
    }
    // Only the drawables are switched off; the objects and their bodies stay active.
    if (hideUntilExplode) Show(drawings, false);
    exploded = false;
}

void ExplosionFloor::Explode() {
    exploded = true;
    if (HeroSession* session = SessionOf(engine())) session->Vibrate(kVibrateMilliseconds);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopSFX();
        audio->PlaySFX("Explode", kExplodeVolume);
    }
    const ps::Vector3 centre = transform().position() + offset;
    if (hideUntilExplode) Show(drawings, true);
    ps::Random& random = ps::Random::Shared();
    for (ps::Rigidbody* segment : floorSegments) {
        segment->SetKinematic(false);
        segment->AddExplosionForce(explosionForce, centre, explosionRadius, kUpwardsModifier,
                                   ps::ForceMode::Force);
        segment->SetAngularVelocity({0, 0, random.Range(minAngularVelocity, maxAngularVelocity)});
    }
}

void ExplosionFloor::OnTriggerEnter(ps::Collider& other) {
    const int enemyLayer = ps::PhysicsLayers::NameToLayer(kEnemyLayerName);
    // A boss is many body parts: the first one through sets the effect off.
    if (exploded || enemyLayer < 0 || other.gameObject().layer() != enemyLayer) return;
    // The collider may be a single body part, so the controller is looked for upwards from it.
    if (auto* controller = other.gameObject().GetComponentInParent<InteractObjController>())
        controller->CharacterHit();
    Explode();
}

}  // namespace ps
