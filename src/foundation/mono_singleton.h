#pragma once
// A manager that exists once, survives scene loads and initialises itself: found in the loaded scenes
// or created on first use of Instance, and Init() called once per class and run. The game scene
// creates every one of them before anything asks, so a run never needs the temporary instance; it
// stays for a lookup that comes first (with its warning in the log). The instance and the run end
// when the instance is destroyed (the app quits).
// Derived classes that override Awake must call MonoSingleton<T>::Awake() first.
#include <string>

#include "foundation/class_name.h"
#include "foundation/instance_slot.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

template <class T>
class MonoSingleton : public ps::Component {
  public:
    /// The instance of T: found in the loaded scenes or created on first use, initialised once.
    static T* Instance() {
        if (!Slot::Get()) {
            const auto& scenes = ps::Scene::Loaded();
            for (auto it = scenes.rbegin(); it != scenes.rend() && !Slot::Get(); ++it)
                if (T* found = (*it)->template FindObjectOfType<T>()) Hold(*found);
            if (!Slot::Get() && !scenes.empty()) {
                const std::string name = foundation::FullClassName<T>();
                ps::log::Warning("No instance of " + name + ", a temporary one is created.");
                isTemporaryInstance = true;
                ps::GameObject& object = scenes.back()->CreateObject("Temp Instance of " + name);
                T* made = object.GetComponent<T>();
                if (!made) made = &object.AddComponent<T>();
                Hold(*made);
            }
            if (!Slot::Get()) {
                ps::log::Error("Problem during the creation of " + foundation::FullClassName<T>());
                return nullptr;
            }
        }
        T* instance = Slot::Get();
        if (!isInitialized) {
            isInitialized = true;
            static_cast<MonoSingleton*>(instance)->Init();
        }
        return instance;
    }
    /// Whether the instance had to be created by Instance().
    static bool IsTemporaryInstance() { return isTemporaryInstance; }
    /// Whether Init() has run for T in this run.
    static bool IsInitialized() { return isInitialized; }

    /// Takes the instance role, or destroys itself when another instance holds it.
    void Awake() override {
        if (!slot.TakeIfFree(static_cast<T&>(*this))) {
            ps::log::Error("Another instance of " + foundation::ShortClassName<T>() +
                           " is already exist! Destroying self...");
            duplicate = true;
            SetEnabled(false);
            scene().Destroy(*this);
            return;
        }
        if (isInitialized) return;
        gameObject().DontDestroyOnLoad();
        isInitialized = true;
        static_cast<MonoSingleton*>(Slot::Get())->Init();
    }

    void OnDestroy() override { EndRun(); }
    ~MonoSingleton() override { EndRun(); }

  protected:
    virtual void Init() = 0;
    /// True for a second instance that is destroying itself.
    bool IsDuplicate() const { return duplicate; }

  private:
    using Slot = foundation::InstanceSlot<T>;
    static void Hold(T& instance) { static_cast<MonoSingleton&>(instance).slot.Take(instance); }
    // The instance going ends the run of T: the next one is found or made and initialised afresh.
    void EndRun() {
        if (!slot.Holds()) return;
        slot.Reset();
        isInitialized = false;
        isTemporaryInstance = false;
    }

    inline static bool isInitialized = false;
    inline static bool isTemporaryInstance = false;
    Slot slot;
    bool duplicate = false;
};

}  // namespace ps
