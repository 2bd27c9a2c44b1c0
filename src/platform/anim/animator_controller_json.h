#pragma once
// Reading animator controllers from JSON assets, with every authoring mistake reported by name.
//
// {
//   "name": "hero",                                   (optional; defaults to the source name)
//   "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 0}],
//   "entryState": "Idle",                             (optional; defaults to the first state)
//   "states": [{"name": "Attack", "duration": 1.0, "loop": false, "speed": 1,
//               "events": [{"time": 0.9, "handler": "OnEndAttack", "stringArg": ""}]}],
//   "transitions": [{"from": "Any", "to": "Attack", "conditions": [{"param": "Attack", "mode": "If"}],
//                    "hasExitTime": false, "exitTime": 1, "duration": 0.1, "canTransitionToSelf": true}]
// }
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animator_controller.h"

namespace ps {

struct AnimatorControllerLoad {
    std::shared_ptr<const AnimatorController> controller;  // null when any error was found
    std::vector<std::string> errors;                       // each names the controller (and state)
    bool Ok() const { return controller != nullptr; }
};

/// Builds a controller from `doc`; `sourceName` names it in errors when the document has no "name".
/// Every error is also written to the log at the error level. Never throws.
AnimatorControllerLoad ParseAnimatorController(const nlohmann::json& doc, std::string_view sourceName);

/// Reads and parses the file at `path` (the file's stem is the source name). Never throws.
AnimatorControllerLoad LoadAnimatorControllerFile(const std::filesystem::path& path);

}  // namespace ps
