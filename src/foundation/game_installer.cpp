#include "foundation/game_installer.h"

void GameInstaller::InstallBindings(ps::Engine& engine) const {
    engine.time().targetFrameRate = kTargetFrameRate;
    for (const auto& bind : bindings) bind(engine.container());
}
