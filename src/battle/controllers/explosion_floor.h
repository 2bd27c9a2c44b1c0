#pragma once
// A set of rigid segments (a floor or a tower) that stand still until Explode throws them apart.
// The tower-explosion effect also has a trigger: an object on the "Enemy" layer (the thrown boss)
// entering it is hit and sets the explosion off. The effect is reused through the object pool;
// enabling it again puts every segment back.
#include <vector>

#include "battle/session/hero_session.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/physics/trigger_listener.h"

namespace ps {

class Drawable;
class Rigidbody;

class ExplosionFloor : public ps::Component, public ps::ITriggerListener, public FloorExplosion {
  public:
    static constexpr float kUpwardsModifier = 5;
    static constexpr int kVibrateMilliseconds = 150;
    static constexpr float kExplodeVolume = 0.7f;
    static constexpr const char* kEnemyLayerName = "Enemy";

    // Set by the template.
    float explosionForce = 100;
    float explosionRadius = 100;
    float minAngularVelocity = -20;  ///< radians per second
    float maxAngularVelocity = 20;
    ps::Vector3 offset{};           ///< centre of the explosion from the effect's position
    bool hideUntilExplode = false;  ///< the drawings below are shown only once thrown

    /// Collects every rigid body below (inactive ones too), records their local poses and makes
    /// them kinematic.
    void Awake() override;
    /// Reset().
    void OnEnable() override;

    /// Every segment still, kinematic and back at its recorded local position and angles (and hidden
    /// with hideUntilExplode).
    void Reset();
    /// Vibrates, stops the sound effects and plays "Explode", then lets gravity act on every segment,
    /// pushes it away from the centre and gives it its own random spin.
    void Explode() override;
    /// A collider on the "Enemy" layer: its interactable is hit, then Explode. Others are ignored, and
    /// so are further parts of an enemy once the effect has gone off (until it is reset).
    void OnTriggerEnter(ps::Collider& other) override;

    const std::vector<ps::Rigidbody*>& FloorSegments() const { return floorSegments; }

  private:
    std::vector<ps::Rigidbody*> floorSegments;
    std::vector<ps::Vector3> startSegmentPos;
    std::vector<ps::Vector3> startSegmentEulerAngles;
    std::vector<ps::Drawable*> drawings;
    bool exploded = false;
};

}  // namespace ps
