#pragma once
// The object pool that battle instances come from and go back to: the running engine's.
#include "platform/core/engine.h"
#include "platform/tween/tween_manager.h"

namespace ps {

/// The pool of the running engine; there must be one (battle code runs inside an engine).
inline ps::ObjectPool& BattlePool() {
    return ps::Current<ps::Engine>()->pool();
}

/// Ends the object's tweens (quietly) and returns it to the battle pool.
inline void ReturnToPool(ps::GameObject& object) {
    if (ps::TweenManager* tweens = ps::Current<ps::TweenManager>()) tweens->KillTarget(object);
    BattlePool().Despawn(object);
}

}  // namespace ps
