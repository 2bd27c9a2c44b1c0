/*
 * Sets the frame rate before running the bindings, which then execute in insertion order.
 */
#include "foundation/game_installer.h"

namespace ps {

void GameInstaller::InstallBindings(ps::Engine& engine) const {
    engine.time().targetFrameRate = kTargetFrameRate;
    for (const auto& bind : bindings) bind(engine.container());
}

}  // namespace ps
