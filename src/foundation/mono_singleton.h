#pragma once
// A manager that exists once, survives scene loads and initialises itself: found in the scene or
// created on first use of Instance, and Init() called once per class and run.
// Derived classes that override Awake must call MonoSingleton<T>::Awake() first.
#include <string>

#include "foundation/class_name.h"
#include "foundation/singleton_registry.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

template <class T>
class MonoSingleton : public ps::Component {
  public:
    /// The instance of T: found in the scene or created on first use, initialised once.
    static T* Instance() {
        Register();
        if (!instance) {
            ps::Engine* engine = ps::Current<ps::Engine>();
            if (engine) instance = engine->scene().template FindObjectOfType<T>();
            if (!instance && engine) {
                const std::string name = foundation::FullClassName<T>();
                ps::log::Warning("No instance of " + name + ", a temporary one is created.");
                isTemporaryInstance = true;
                ps::GameObject& object = engine->scene().CreateObject("Temp Instance of " + name);
                instance = object.GetComponent<T>();
                if (!instance) instance = &object.AddComponent<T>();
            }
            if (!instance) {
                ps::log::Error("Problem during the creation of " + foundation::FullClassName<T>());
                return nullptr;
            }
        }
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
        Register();
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance != static_cast<T*>(this)) {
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
        static_cast<MonoSingleton*>(instance)->Init();
    }

    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

  protected:
    virtual void Init() = 0;
    /// True for a second instance that is destroying itself.
    bool IsDuplicate() const { return duplicate; }

  private:
    static void Register() { foundation::RegisterSingletonReset(&Reset); }
    static void Reset() {
        instance = nullptr;
        isInitialized = false;
        isTemporaryInstance = false;
    }

    inline static T* instance = nullptr;
    inline static bool isInitialized = false;
    inline static bool isTemporaryInstance = false;
    bool duplicate = false;
};

}  // namespace ps
