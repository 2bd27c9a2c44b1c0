#pragma once
// A plain scene reference to a manager: the newest created instance, or the first found in the loaded
// scenes. No duplicate check and no persistence; the reference ends with its instance. Derived
// classes that override Awake must call GlobalReference<T>::Awake() first.
#include "foundation/instance_slot.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace ps {

template <class T>
class GlobalReference : public ps::Component {
  public:
    /// The newest created instance, else the first T in the loaded scenes, else nullptr.
    static T* Instance() {
        if (!Slot::Get())
            for (ps::Scene* scene : ps::Scene::Loaded())
                if (T* found = scene->template FindObjectOfType<T>()) {
                    static_cast<GlobalReference&>(*found).slot.Take(*found);
                    break;
                }
        return Slot::Get();
    }
    /// Whether an instance is known.
    static bool IsInstanceValid() { return Slot::Get() != nullptr; }

    void Awake() override { slot.Take(static_cast<T&>(*this)); }
    void OnDestroy() override { slot.Reset(); }

  private:
    using Slot = foundation::InstanceSlot<T>;
    Slot slot;
};

}  // namespace ps
