/*
 * Waits in a coroutine, then destroys the whole game object rather than just this component.
 */
#include "foundation/self_destruct.h"

#include "platform/core/scene.h"

namespace ps {

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) StartRoutine(DestroyLater(selfdestruct_in));
}

ps::Routine SelfDestruct::DestroyLater(float seconds) {
    co_await ps::WaitSeconds(seconds);
    scene().Destroy(gameObject());
}

}  // namespace ps
