#include "platform/anim/animator_controller_json.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace ps {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// Stream formatting drops trailing zeros: 0.9f reads "0.9" in a message, where std::to_string
// would give "0.900000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

/// Collects errors while walking a document; every message starts with the controller's name.
class Reader {
  public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    void Error(std::string_view where, std::string_view what) {
        std::string text = "Animator controller " + Quoted(name_) + ": ";
        if (!where.empty()) text += std::string(where) + ": ";
        text += what;
        errors_.push_back(std::move(text));
    }

    /// Reports members of `obj` that are not in `known`.
    void CheckKeys(const json& obj, std::string_view where, std::initializer_list<std::string_view> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Error(where, "unknown member " + Quoted(it.key()));
        }
    }

    bool Text(const json& obj, std::string_view key, std::string_view where, std::string& out,
              bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Error(where, "missing " + Quoted(key));
            return false;
        }
        if (!it->is_string()) {
            Error(where, Quoted(key) + " must be a text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool Float(const json& obj, std::string_view key, std::string_view where, float& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Error(where, "missing " + Quoted(key));
            return false;
        }
        if (!it->is_number()) {
            Error(where, Quoted(key) + " must be a number");
            return false;
        }
        const double v = it->get<double>();
        if (!std::isfinite(v)) {
            Error(where, Quoted(key) + " must be finite");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Bool(const json& obj, std::string_view key, std::string_view where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        if (!it->is_boolean()) {
            Error(where, Quoted(key) + " must be true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    /// The array member `key`, or null when absent (an error when present but not an array).
    const json* Array(const json& obj, std::string_view key, std::string_view where) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            Error(where, Quoted(key) + " must be a list");
            return nullptr;
        }
        return &*it;
    }

    const std::string& Name() const { return name_; }
    // Moves the list out and leaves the reader without errors, so it belongs after the last
    // reading step.
    std::vector<std::string> TakeErrors() { return std::move(errors_); }
    bool Failed() const { return !errors_.empty(); }

  private:
    std::string name_;
    std::vector<std::string> errors_;
};

// Compares with ToString's words, so parsing and error messages share one spelling. The match is
// exact: "trigger" gives nullopt. A new enum value has to be added to this list as well as to
// ToString.
std::optional<AnimatorParameterType> ParseType(std::string_view s) {
    for (auto t : {AnimatorParameterType::Trigger, AnimatorParameterType::Bool, AnimatorParameterType::Int,
                   AnimatorParameterType::Float})
        if (ToString(t) == s) return t;
    return std::nullopt;
}

std::optional<ConditionMode> ParseMode(std::string_view s) {
    for (auto m : {ConditionMode::If, ConditionMode::IfNot, ConditionMode::Greater, ConditionMode::Less,
                   ConditionMode::Equals, ConditionMode::NotEqual})
        if (ToString(m) == s) return m;
    return std::nullopt;
}

void ReadParameters(Reader& r, const json& doc, AnimatorController& c) {
    const json* list = r.Array(doc, "parameters", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        std::string where = "parameter " + std::to_string(i + 1);
        if (!p.is_object()) {
            r.Error(where, "must be an object");
            continue;
        }
        AnimatorParameter param;
        const bool named = r.Text(p, "name", where, param.name, true);
        if (named) where = "parameter " + Quoted(param.name);
        r.CheckKeys(p, where, {"name", "type", "default"});
        if (!named) continue;
        std::string type;
        if (!r.Text(p, "type", where, type, true)) continue;
        auto t = ParseType(type);
        if (!t) {
            r.Error(where, "unknown type " + Quoted(type) + " (Trigger, Bool, Int or Float)");
            continue;
        }
        param.type = *t;
        if (auto it = p.find("default"); it != p.end()) {
            if (it->is_boolean() &&
                (param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger)) {
                param.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
            } else if (it->is_number() && param.type == AnimatorParameterType::Float) {
                r.Float(p, "default", where, param.defaultValue, false);
            } else if (it->is_number_integer() && param.type == AnimatorParameterType::Int) {
                param.defaultValue = static_cast<float>(it->get<int64_t>());
            } else {
                r.Error(where, "\"default\" does not fit the type " + std::string(ToString(param.type)));
            }
        }
        if (c.FindParameter(param.name)) {
            r.Error(where, "is declared twice");
            continue;
        }
        c.parameters.push_back(std::move(param));
    }
}

// Needs state.duration to be filled in already, since event times are checked against it.
void ReadEvents(Reader& r, const json& s, const std::string& where, AnimatorState& state) {
    const json* list = r.Array(s, "events", where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string ew = where + ": event " + std::to_string(i + 1);
        if (!e.is_object()) {
            r.Error(ew, "must be an object");
            continue;
        }
        r.CheckKeys(e, ew, {"time", "handler", "stringArg"});
        AnimationEvent ev;
        const bool hasTime = r.Float(e, "time", ew, ev.time, true);
        const bool hasHandler = r.Text(e, "handler", ew, ev.handler, true);
        r.Text(e, "stringArg", ew, ev.stringArg, false);
        if (!hasTime || !hasHandler) continue;
        if (ev.handler.empty()) {
            r.Error(ew, "the handler name is empty");
            continue;
        }
        // Both ends are allowed. In a state of 1 s, events at 0 and 1 are kept, while 1.2 is
        // reported as "time 1.2 s lies outside the state's duration of 1 s".
        if (ev.time < 0 || ev.time > state.duration) {
            r.Error(ew, "time " + Number(ev.time) + " s lies outside the state's duration of " +
                            Number(state.duration) + " s");
            continue;
        }
        state.events.push_back(std::move(ev));
    }
    // Files may list events in any order. Times 0.9, 0.2, 0.9 become 0.2, 0.9, 0.9, with the two
    // at 0.9 still in file order, so the author decides which of them comes first.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void ReadStates(Reader& r, const json& doc, AnimatorController& c) {
    const json* list = r.Array(doc, "states", "");
    if (!list || list->empty()) {
        if (!list)
            r.Error("", "missing \"states\"");
        else
            r.Error("", "has no states");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        std::string where = "state " + std::to_string(i + 1);
        if (!s.is_object()) {
            r.Error(where, "must be an object");
            continue;
        }
        AnimatorState state;
        const bool named = r.Text(s, "name", where, state.name, true);
        if (named) where = "state " + Quoted(state.name);
        r.CheckKeys(s, where, {"name", "duration", "loop", "speed", "events"});
        if (!named) continue;
        if (state.name == "Any") {
            r.Error(where, "\"Any\" is reserved for transitions from any state");
            continue;
        }
        if (state.name.empty()) {
            r.Error(where, "the state name is empty");
            continue;
        }
        r.Float(s, "duration", where, state.duration, true);
        r.Bool(s, "loop", where, state.loop);
        r.Float(s, "speed", where, state.speed, false);
        if (state.duration < 0)
            r.Error(where, "the duration must not be negative");
        else if (state.loop && state.duration == 0)
            r.Error(where, "a looping state needs a positive duration");
        if (state.speed < 0) r.Error(where, "the speed must not be negative");
        ReadEvents(r, s, where, state);
        if (c.FindState(state.name)) {
            r.Error(where, "is declared twice");
            continue;
        }
        c.states.push_back(std::move(state));
    }
}

void ReadConditions(Reader& r, const json& t, const std::string& where, const AnimatorController& c,
                    AnimatorTransition& tr) {
    const json* list = r.Array(t, "conditions", where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& k = (*list)[i];
        const std::string cw = where + ": condition " + std::to_string(i + 1);
        if (!k.is_object()) {
            r.Error(cw, "must be an object");
            continue;
        }
        r.CheckKeys(k, cw, {"param", "mode", "threshold"});
        std::string param, mode;
        const bool hasParam = r.Text(k, "param", cw, param, true);
        const bool hasMode = r.Text(k, "mode", cw, mode, true);
        AnimatorCondition cond;
        r.Float(k, "threshold", cw, cond.threshold, false);
        if (!hasParam || !hasMode) continue;
        auto index = c.FindParameter(param);
        if (!index) {
            r.Error(cw, "names the unknown parameter " + Quoted(param));
            continue;
        }
        auto m = ParseMode(mode);
        if (!m) {
            r.Error(cw, "unknown mode " + Quoted(mode) + " (If, IfNot, Greater, Less, Equals or NotEqual)");
            continue;
        }
        const AnimatorParameterType type = c.parameters[*index].type;
        bool fits = false;
        switch (*m) {
            case ConditionMode::If:
                fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                break;
            case ConditionMode::IfNot:
                fits = type == AnimatorParameterType::Bool;
                break;
            case ConditionMode::Greater:
            case ConditionMode::Less:
                fits = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
                break;
            case ConditionMode::Equals:
            case ConditionMode::NotEqual:
                fits = type == AnimatorParameterType::Int;
                break;
        }
        if (!fits) {
            r.Error(cw, "mode " + Quoted(mode) + " cannot test the " + std::string(ToString(type)) +
                            " parameter " + Quoted(param));
            continue;
        }
        cond.parameter = *index;
        cond.mode = *m;
        tr.conditions.push_back(cond);
    }
}

void ReadTransitions(Reader& r, const json& doc, AnimatorController& c) {
    const json* list = r.Array(doc, "transitions", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        std::string where = "transition " + std::to_string(i + 1);
        if (!t.is_object()) {
            r.Error(where, "must be an object");
            continue;
        }
        std::string from, to;
        const bool hasFrom = r.Text(t, "from", where, from, true);
        const bool hasTo = r.Text(t, "to", where, to, true);
        if (hasFrom && hasTo) where = "transition " + Quoted(from) + " -> " + Quoted(to);
        r.CheckKeys(
            t, where,
            {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition tr;
        if (hasFrom) {
            if (from == "Any") {
                tr.from = AnimatorTransition::kAnyState;
            } else if (auto s = c.FindState(from)) {
                tr.from = *s;
            } else {
                r.Error(where, "names the missing state " + Quoted(from));
            }
        }
        if (hasTo) {
            if (auto s = c.FindState(to))
                tr.to = *s;
            else
                r.Error(where, "names the missing state " + Quoted(to));
        }
        r.Bool(t, "hasExitTime", where, tr.hasExitTime);
        r.Float(t, "exitTime", where, tr.exitTime, false);
        r.Float(t, "duration", where, tr.duration, false);
        r.Bool(t, "canTransitionToSelf", where, tr.canTransitionToSelf);
        if (tr.exitTime < 0) r.Error(where, "the exit time must not be negative");
        if (tr.duration < 0) r.Error(where, "the duration must not be negative");
        ReadConditions(r, t, where, c, tr);
        const json* conds =
            t.contains("conditions") && t["conditions"].is_array() ? &t["conditions"] : nullptr;
        if (!tr.hasExitTime && (!conds || conds->empty()))
            r.Error(where, "has neither conditions nor an exit time, so it would never wait");
        c.transitions.push_back(std::move(tr));
    }
    // Any-state transitions are checked first; keep file order within each group.
    std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimatorTransition& t) {
        return t.from == AnimatorTransition::kAnyState;
    });
}

}  // namespace

AnimatorControllerLoad ParseAnimatorController(const json& doc, std::string_view sourceName) {
    AnimatorControllerLoad result;
    std::string name(sourceName);
    if (doc.is_object()) {
        if (auto it = doc.find("name"); it != doc.end() && it->is_string()) name = it->get<std::string>();
    }
    Reader r(name);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    if (!doc.is_object()) {
        r.Error("", "the document must be a JSON object");
    } else {
        r.CheckKeys(doc, "", {"name", "parameters", "entryState", "states", "transitions"});
        ReadParameters(r, doc, *controller);
        ReadStates(r, doc, *controller);
        std::string entry;
        if (r.Text(doc, "entryState", "", entry, false)) {
            if (auto s = controller->FindState(entry))
                controller->entryState = *s;
            else
                r.Error("", "the entry state names the missing state " + Quoted(entry));
        }
        ReadTransitions(r, doc, *controller);
    }
    result.errors = r.TakeErrors();
    for (const auto& e : result.errors) log::Error(e);
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

AnimatorControllerLoad LoadAnimatorControllerFile(const std::filesystem::path& path) {
    const std::string source = path.stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AnimatorControllerLoad result;
        result.errors.push_back("Animator controller " + Quoted(source) + ": cannot read " + path.string());
        log::Error(result.errors.back());
        return result;
    }
    json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        AnimatorControllerLoad result;
        result.errors.push_back("Animator controller " + Quoted(source) + ": " + path.string() +
                                " is not valid JSON");
        log::Error(result.errors.back());
        return result;
    }
    return ParseAnimatorController(doc, source);
}

}  // namespace ps
