#pragma once
// The physics of one scene on Box2D. The game is 2.5D: bodies move in the x/y plane (x right,
// y up) and keep the z of their transforms, which depth rays use to tell what lies in front.
//
// Each frame (FramePhase::Physics) the world advances in fixed steps, at most maxStepsPerFrame of
// them (a longer backlog is dropped). Around each step:
//   before: transforms that were moved from outside (static colliders, kinematic bodies, teleported
//           dynamic ones) move their bodies; pending colliders and joints are built;
//   after:  moved bodies write their pose back to their transforms (x, y and the angle about z);
//           triggers that began or stopped overlapping call ITriggerListener on both objects.
// Queries first bring bodies in line with their transforms, so they see this frame's moves.
//
// Create one per engine (it attaches itself as engine.physics(), registers in the Physics phase and
// takes in the components already there) and destroy it before the engine. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/frame_system.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"

class b2World;
class b2Body;

namespace ps {

class Component;
class Engine;
class Scene;
class Rigidbody;
class Collider;
class HingeJoint;

struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};  // world units per second squared
    float fixedTimeStep =
        1.0f / 60;             // seconds of game time per step (the game's frame rate, so motion stays even)
    int maxStepsPerFrame = 4;  // steps one frame may take; a longer backlog is dropped
    int velocityIterations = 8;
    int positionIterations = 3;
    // A group of touching or jointed bodies that has moved slower than these for settleSeconds is put
    // to sleep; Box2D's own limits are so tight that a jointed figure can jitter awake for ever.
    // Contacts, forces and moves wake it as usual. settleSeconds 0: only Box2D's own sleep.
    float settleLinearSpeed = 0.05f;  // world units per second
    float settleAngularSpeed = 0.1f;  // radians per second
    float settleSeconds = 0.5f;
};

class PhysicsWorld final : public FrameSystem {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Adds itself to `engine`'s Physics phase and serves that engine's scene, taking in the
    /// physics components already enabled there.
    explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
    /// Removes itself from the engine; every body, collider and joint is detached first.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `component`'s engine; without one, warns (once per run) that physics
    /// components there stay inert, and returns nullptr.
    static PhysicsWorld* FindFor(const Component& component);

    /// Frame hook: accumulates the frame's game time and takes the fixed steps due.
    void Tick(Engine& engine, FramePhase phase) override;
    /// Takes one step of `seconds` now (tests, tools, benchmarks). A step of 0 or less only syncs.
    void Step(float seconds);
    /// Fixed steps taken since creation.
    int64_t stepCount() const { return stepCount_; }
    const PhysicsSettings& settings() const { return settings_; }
    void SetGravity(Vector2 gravity);

    /// Makes contacts between colliders on layers `a` and `b` happen (false) or not (true).
    /// Triggers and queries are not affected.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// First collider hit by a ray. A ray with a z component (a camera's) hits a collider where it
    /// crosses the collider's z plane, if the collider contains that point; the nearest along the
    /// ray wins, then the higher pickOrder, then the newer collider. A ray in the x/y plane uses
    /// the colliders' outlines and ignores z; one starting inside a shape does not hit it.
    /// `direction` need not be unit length; a zero direction or a maxDistance of 0 or less hits nothing.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const CameraRay& ray, float maxDistance, LayerMask mask,
                                      QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, mask, triggers);
    }
    /// What lies under a screen point. `screenToRay(screenPoint)` gives either a CameraRay (anything
    /// with `origin` and `direction`) or a world point on the camera's plane, as an orthographic
    /// camera's ScreenToWorldPoint({x, y, 0}) does; from a point the ray runs along +z, the way the
    /// camera looks. The ray is then cast as Raycast does, e.g.
    ///   world.ScreenPointRaycast([&](Vector2 s) { return camera.ScreenToWorldPoint({s.x, s.y, 0}); },
    ///                            pointer, 1000, towerMask);
    template <class ScreenToRay>
    std::optional<RaycastHit> ScreenPointRaycast(ScreenToRay&& screenToRay, Vector2 screenPoint,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers = QueryTriggers::Collide) {
        const auto ray = screenToRay(screenPoint);
        if constexpr (std::is_convertible_v<decltype(ray), Vector3>)
            return Raycast(Vector3(ray), Vector3{0, 0, 1}, maxDistance, mask, triggers);
        else
            return Raycast(Vector3(ray.origin), Vector3(ray.direction), maxDistance, mask, triggers);
    }

    /// The collider containing `point` (x/y) with the lowest z, or nullptr.
    Collider* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                           QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider containing `point`, appended to `out` in no set order; returns how many.
    int OverlapPointAll(Vector2 point, LayerMask mask, std::vector<Collider*>& out,
                        QueryTriggers triggers = QueryTriggers::Collide);

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class HingeJoint;
    struct Impl;

    // Registration, called by the components.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);
    void MarkDirty(Collider& collider);
    void MarkDirty(HingeJoint& joint);
    void MarkMassDirty(Rigidbody& body);
    /// A body turned dynamic or kinematic: joints left unbuilt may be due now.
    void BodyTypeChanged(Rigidbody& body);

    /// Builds pending colliders, joints and masses, and moves bodies to their transforms.
    void Prepare(float stepSeconds);
    void WriteBack();
    /// Whether any body that Box2D moves (dynamic or kinematic) is awake.
    bool AnyBodyAwake() const;
    /// Puts groups of bodies that have rested for settleSeconds to sleep (after a step of `seconds`).
    void Settle(float seconds);
    void UpdateTriggers();
    void RebuildCollider(Collider& collider);
    void ApplyMass(Rigidbody& body);
    void BuildJoint(HingeJoint& joint);
    bool LayersCollide(int a, int b) const;

    Engine& engine_;
    PhysicsSettings settings_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
    b2Body* ground_ = nullptr;     // anchor of joints with no connected body
    bool structureDirty_ = false;  // a body came or went: colliders may belong elsewhere now
    float accumulator_ = 0;
    int64_t stepCount_ = 0;
    // Box2D was changed since its last step (something built, moved, refiltered or removed). With that
    // false and every body asleep, its step would change nothing and is left out.
    bool worldTouched_ = true;
    uint64_t nextSerial_ = 1;
    uint32_t ignoredPairs_[kLayerCount] = {};  // bit b of row a: layers a and b do not collide
};

}  // namespace ps
