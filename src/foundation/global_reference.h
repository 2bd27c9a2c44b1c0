#pragma once
// A plain scene reference to a manager: the newest created instance, or the first found in the
// scene. No duplicate check and no persistence. Derived classes that override Awake must call
// GlobalReference<T>::Awake() first.
#include "foundation/singleton_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace ps {

template <class T>
class GlobalReference : public ps::Component {
  public:
    /// The newest created instance, else the first T in the scene, else nullptr.
    static T* Instance() {
        foundation::RegisterSingletonReset(&Reset);
        if (!singleton)
            if (ps::Engine* engine = ps::Current<ps::Engine>())
                singleton = engine->scene().template FindObjectOfType<T>();
        return singleton;
    }
    /// Whether an instance is known.
    static bool IsInstanceValid() { return singleton != nullptr; }

    void Awake() override {
        foundation::RegisterSingletonReset(&Reset);
        singleton = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (singleton == static_cast<T*>(this)) singleton = nullptr;
    }

  private:
    static void Reset() { singleton = nullptr; }
    inline static T* singleton = nullptr;
};

}  // namespace ps
