#pragma once
// Battle instances come from their engine's object pool (engine().pool()) and go back to it.
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_manager.h"

namespace ps {

/// The object came from its engine's pool and has not gone back.
inline bool IsSpawned(const ps::GameObject& object) {
    return object.scene().engine().pool().IsSpawned(object);
}

/// Ends the object's tweens (quietly) and returns it to its engine's pool.
inline void ReturnToPool(ps::GameObject& object) {
    ps::Engine& engine = object.scene().engine();
    if (ps::TweenManager* tweens = engine.tweens()) tweens->KillTarget(object);
    engine.pool().Despawn(object);
}

}  // namespace ps
