#pragma once
// Start-up installer of the injection container: fixes the frame rate, then binds the game's
// persistent services in order. The services live in the layers above; the app hands them in.
#include <functional>
#include <vector>

#include "platform/core/engine.h"

namespace ps {

class GameInstaller {
  public:
    using Binding = std::function<void(ps::Container&)>;

    static constexpr int kTargetFrameRate = 60;

    /// Adds a service that gets its own new scene object (bound as a single shared instance).
    template <class T>
    GameInstaller& BindComponent() {
        bindings.push_back([](ps::Container& c) { c.BindComponentOnNewObject<T>(); });
        return *this;
    }
    /// Adds a plain service (bound as a single shared instance).
    template <class T>
    GameInstaller& BindPlain() {
        bindings.push_back([](ps::Container& c) { c.BindSingle<T>(); });
        return *this;
    }

    /// Sets 60 frames per second and creates every bound service at once, in the order added.
    void InstallBindings(ps::Engine& engine) const;

  private:
    std::vector<Binding> bindings;
};

}  // namespace ps
