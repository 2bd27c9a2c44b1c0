#pragma once
// The battle camera's moves: the level preview, the pans to the next tower and to the boss (which
// places the floor-explosion effect), the relative pan that follows the thrown boss (also used by
// the castle screen), the framing of one-tower levels and the reset on unload. Every pan tweens the
// camera object's world x only; the hero is not draggable while a pan that locks it runs. Pans are
// never cancelled by one another.
#include <functional>

#include "battle/session/session_camera.h"
#include "foundation/instance_slot.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"

namespace ps {

class Camera;
class Transform;

class Character;

class CameraController : public ps::Component, public SessionCamera {
  public:
    static constexpr float kPreviewDelay = 0.5f;   ///< before the preview pans out
    static constexpr float kPreviewSeconds = 3;    ///< each way
    static constexpr float kPreviewPause = 0.25f;  ///< at the far end
    static constexpr float kNextTowerSeconds = 3;
    /// A pan the player's finger cuts short ends this fast.
    static constexpr float kYieldSeconds = 0.3f;
    static constexpr float kBossSeconds = 2;  ///< linear
    /// With reduced motion every pan above takes this long at the most, and the preview holds longer
    /// at the far end so the level is still seen.
    static constexpr float kReducedPanSeconds = 0.6f;
    static constexpr float kReducedPreviewPause = 1;

    // Set by the scene.
    ps::Vector3 hasOneTowerPosition{4.5f, 14,
                                    -10};  ///< camera position for one-tower levels (the tower centred)
    float zoomScaleHasOneTower = 24;       ///< orthographic size for one-tower levels

    /// The floor-explosion effect placed for the boss fight, or nullptr; the session's unload returns
    /// it to the pool (and clears this).
    ps::Transform* explosionFloor = nullptr;

    /// The controller of the running scene, or nullptr.
    static CameraController* Instance();
    /// Where the pans find the hero they lock (default: GameManager::Character). nullptr restores
    /// the default.
    static void SetHeroSource(Character* (*source)());

    /// Becomes Instance (and the session's camera) and takes the camera on this object.
    void Awake() override;
    /// Remembers the start position.
    void Start() override;
    void OnDestroy() override;

    /// Camera back at the start position and size (a one-tower level's zoom does not carry over).
    void ResetTransform() override;
    /// Frames a one-tower level: hasOneTowerPosition and zoomScaleHasOneTower.
    void InitWhenHasOneTowerPosition() override;
    /// Level preview: after 0.5 s pan to `position`.x over 3 s, after 0.25 s pan back to the start x
    /// over 3 s, then the hero is draggable again and the HUD is shown (6.75 s in all; 2.7 s with
    /// reduced motion).
    void CameraTranslateWhenStartGame(ps::Vector3 position) override;
    /// Pans to `position`.x over 3 s with the hero locked, then unlocks it.
    void CameraTranslateNextTower(ps::Vector3 position) override;
    /// Locks the hero, places the floor-explosion effect under `parent` (the last tower), pans to
    /// `position`.x over 2 s (linear), then grows `character` for the boss fight with that effect.
    void CameraTranslateToBossPosition(ps::Vector3 position, ps::Transform& parent,
                                       Character& character) override;
    /// Pans by `space` along x from where the camera is over `duration` s, then calls `callback`.
    void CameraFollowBossFly(float space, float duration, std::function<void()> callback) override;
    /// The level's framing; the preview pans back to `start` until the level is reset.
    void FrameLevel(ps::Vector3 start, float size) override;
    ps::Vector3 Position() const override;
    float Size() const override;
    ps::Transform* ExplosionFloor() const override { return explosionFloor; }
    void ClearExplosionFloor() override { explosionFloor = nullptr; }

    /// The camera on this object (nullptr when there is none).
    ps::Camera* MainCamera() const { return camera; }
    /// Where the camera stood when it started.
    ps::Vector3 PosStart() const { return posStart; }
    /// Where the level's first stop is (the preview comes back here).
    ps::Vector3 LevelStart() const { return levelStart; }

    /// A press during the start preview or a pan to the next tower (not on the interface) cuts the
    /// pan short, and a press on the hero is held for the drag that follows (no press is lost).
    void Update() override;
    /// The pan the player may cut short is running.
    bool PanYields() const { return yielding.tween.IsActive(); }

  private:
    static void SetHeroDragable(bool value);
    /// `designed`, or the short pan when the player asked for reduced motion.
    float PanSeconds(float designed);
    /// The pan ends quickly at its own end, with its own ending.
    void YieldPan();

    struct YieldingPan {
        ps::TweenHandle tween;
        float endX = 0;
        std::function<void()> done;
    };
    YieldingPan yielding;

    ps::Camera* camera = nullptr;
    ps::Vector3 posStart{};
    ps::Vector3 levelStart{};  ///< where the preview comes back to: posStart unless the level is framed
    float sizeStart = 0;
    bool hasStart = false;
    foundation::InstanceSlot<CameraController> slot;
    ps::ScopedBinding<SessionCamera> asSessionCamera;
};

}  // namespace ps
