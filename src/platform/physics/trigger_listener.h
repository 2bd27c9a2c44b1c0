#pragma once
// Implemented by components that want to hear about trigger contacts of their object's colliders.

namespace ps {

class Collider;

class ITriggerListener {
  public:
    virtual ~ITriggerListener() = default;
    /// `other` began to overlap a trigger collider of this object (or this object's collider began
    /// to overlap the trigger `other`). Called after the physics step; destroying or disabling
    /// objects from here is safe.
    virtual void OnTriggerEnter(Collider& other) = 0;
    /// The overlap with `other` ended. Not called when either collider is disabled or destroyed.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace ps
