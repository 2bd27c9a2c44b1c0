/*
 * Gives tests a component whose callbacks append "tag:callback" strings to a caller's list, so
 * several probes sharing one list show their relative order.
 */
#pragma once
// A component that writes every lifecycle callback it gets to a shared list ("name:Awake", ...).
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ps::test {

using CallLog = std::vector<std::string>;

class LifecycleProbe : public Component {
  public:
    // The list is held by reference and must outlive the probe, since even OnDestroy writes to it.
    LifecycleProbe(CallLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) Write("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Write("LateUpdate");
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    int updates = 0;
    // While false, frames are still counted in updates but add no entries.
    bool logUpdates = false;

  private:
    void Write(const char* what) { log_.push_back(tag_ + ":" + what); }
    CallLog& log_;
    std::string tag_;
};

}  // namespace ps::test
