/*
 * Spells parameter types and condition modes as the words controller files use, and finds
 * parameters and states by name. The JSON loader matches file text against these words and prints
 * them in its errors, so changing one changes which files load. Lookups give positions in the
 * controller's vectors, which conditions, transitions and the entry state store as plain ints.
 */
#include "platform/anim/animator_controller.h"

namespace ps {

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "Trigger";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Float:
            return "Float";
    }
    return "?";
}

std::string_view ToString(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If:
            return "If";
        case ConditionMode::IfNot:
            return "IfNot";
        case ConditionMode::Greater:
            return "Greater";
        case ConditionMode::Less:
            return "Less";
        case ConditionMode::Equals:
            return "Equals";
        case ConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

std::optional<int> AnimatorController::FindParameter(std::string_view n) const {
    // A linear search that returns the first match; the loader refuses a repeated name, so a
    // loaded controller has one match at most.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace ps
