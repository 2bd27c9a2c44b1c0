#pragma once
// Weak generational reference to a GameObject: Get() is nullptr once the object is destroyed.
#include "platform/core/handle.h"

namespace ps {

class GameObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    /// The object, or nullptr when it was destroyed (or the reference is null).
    GameObject* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const ObjectRef&) const = default;
    Handle<GameObject> handle() const { return handle_; }

  private:
    friend class GameObject;
    explicit ObjectRef(Handle<GameObject> h) : handle_(h) {}
    Handle<GameObject> handle_;
};

}  // namespace ps
