#pragma once
// The camera moves the level session asks for. CameraController implements it and binds itself in
// its engine's container while it lives (CameraOf finds it there); without one the session skips the
// moves (the level preview then shows the HUD at once).
#include <functional>

#include "platform/base/math.h"
#include "platform/core/container.h"
#include "platform/core/engine.h"

namespace ps {

class Transform;

class Character;

class SessionCamera {
  public:
    virtual ~SessionCamera() = default;

    /// Camera back to where it started (its size is left as it is).
    virtual void ResetTransform() = 0;
    /// The framing of a one-tower level.
    virtual void InitWhenHasOneTowerPosition() = 0;
    /// Previews the level towards `position` and back; shows the in-game HUD at the end.
    virtual void CameraTranslateWhenStartGame(ps::Vector3 position) = 0;
    /// Pans to the next tower at `position`.
    virtual void CameraTranslateNextTower(ps::Vector3 position) = 0;
    /// Places the floor-explosion effect under `parent`, pans to `position`, then starts the boss fight.
    virtual void CameraTranslateToBossPosition(ps::Vector3 position, ps::Transform& parent,
                                               Character& character) = 0;
    /// Pans by `space` along x over `duration` seconds, then calls `callback` when given.
    virtual void CameraFollowBossFly(float space, float duration, std::function<void()> callback) = 0;
    /// The floor-explosion effect placed for the boss fight, or nullptr.
    virtual ps::Transform* ExplosionFloor() const = 0;
    /// Forgets the floor-explosion effect (the session has returned it to the pool).
    virtual void ClearExplosionFloor() = 0;

    /// Frames the loaded level: the camera at `start` with orthographic half height `size`; the
    /// preview comes back to `start`. Without a camera of its own nothing happens.
    virtual void FrameLevel(ps::Vector3 start, float size) { (void)start, (void)size; }
    /// Where the camera stands now and its orthographic half height (0 without a camera).
    virtual ps::Vector3 Position() const { return {}; }
    virtual float Size() const { return 0; }
};

/// The camera bound in `engine`'s container, or nullptr.
inline SessionCamera* CameraOf(ps::Engine& engine) {
    return engine.container().TryResolve<SessionCamera>();
}

}  // namespace ps
