/*
 * Evaluates the poses of named animator states and loads them from JSON. LoadPoseTable checks the
 * authored data before building a PoseTable, which indexes the poses by state name. PoseTable::Of
 * then computes one frame: the swing, if there is one, sets the arms, torso and legs, and the
 * channels add their sums of terms on top. Evaluation keeps no state between calls, so equal
 * arguments give equal poses.
 */
#include "battle/looks/pose_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/templates/figure_template_file.h"
#include "platform/base/math.h"

namespace ps {

namespace {

float Wave(float t, float cycles) {
    return std::sin(t * 2 * kPi * cycles);
}

/// 0 → 1 between `from` and `to`, smoothed.
float Ramp(float t, float from, float to) {
    float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    // The cubic has zero slope at both ends, so motion starts and stops softly; halfway through
    // the span it gives 0.5.
    return x * x * (3 - 2 * x);
}

// The shapings multiply, so their order does not matter and any factor of zero silences the term.
// With k 38 and wave 1, a phase of 0.25 gives 38 and 0.75 gives -38.
float Term(const PoseTerm& term, float t, float loops, float seed) {
    float v = term.k;
    if (term.wave != 0) {
        const float w = Wave(term.seeded ? t + seed : t, term.wave);
        v *= term.absolute ? std::fabs(w) : w;
    }
    if (term.arc > 0) v *= std::sin(std::clamp(t / term.arc, 0.0f, 1.0f) * kPi);
    if (term.ramp.size() == 2) v *= Ramp(t, term.ramp[0], term.ramp[1]);
    if (term.fall.size() == 2) v *= 1 - Ramp(t, term.fall[0], term.fall[1]);
    if (term.time) v *= t;
    // Grows during the first loop and then holds: phase 0.3 gives 0.3 at first, but 1 once a loop
    // has finished.
    if (term.progress) v *= std::min(1.0f, loops + t);
    if (term.looped) v *= loops > 0 ? 1.0f : 0.0f;
    return v;
}

float Sum(const PoseChannel& channel, float t, float loops, float seed) {
    float sum = 0;
    for (const PoseTerm& term : channel) sum += Term(term, t, loops, seed);
    return sum;
}

// Three overlapping ramps shape the blow. With strike 0.5 the arm winds back until 0.4, swings
// through by 0.5, holds until 0.65 and recovers by 1. The other arm counters at 0.3 of the angle.
void Swing(FigurePoseValues& p, const PoseSwing& s, float t) {
    // Each repeat replays the whole blow: with repeat 3, phase 0.5 becomes 1.5 and wraps to 0.5.
    if (s.repeat > 1) t = std::fmod(t * static_cast<float>(s.repeat), 1.0f);
    const float wind = Ramp(t, 0, s.strike * 0.8f);
    const float hit = Ramp(t, s.strike * 0.8f, s.strike);
    const float back = Ramp(t, s.strike + 0.15f, 1);
    p.armR = (s.windBack * wind) * (1 - hit) + s.through * hit * (1 - back);
    p.armL = -p.armR * 0.3f;
    p.torso = -8 * wind * (1 - hit) + 14 * hit * (1 - back);
    p.legR = 20 * hit * (1 - back);
    p.legL = -20 * hit * (1 - back);
}

}  // namespace

// Poses are indexed by position in the vector, and emplace keeps the first pose if a state name
// occurs again.
PoseTable::PoseTable(std::vector<PoseDef> list) : poses(std::move(list)) {
    for (size_t i = 0; i < poses.size(); ++i)
        for (const std::string& state : poses[i].states) byState.emplace(state, i);
}

FigurePoseValues PoseTable::Of(std::string_view state, float t, float loops, float seed) const {
    FigurePoseValues p;
    const auto it = byState.find(state);
    if (it == byState.end()) return p;
    const PoseDef& d = poses[it->second];
    // The swing assigns its values, so it has to run before the channels, which add to them.
    if (d.swing.strike > 0) Swing(p, d.swing, t);
    auto add = [&](float& value, const PoseChannel& channel) {
        if (!channel.empty()) value += Sum(channel, t, loops, seed);
    };
    add(p.torso, d.torso);
    add(p.head, d.head);
    add(p.armL, d.armL);
    add(p.armR, d.armR);
    add(p.legL, d.legL);
    add(p.legR, d.legR);
    add(p.liftX, d.liftX);
    add(p.liftY, d.liftY);
    add(p.spin, d.spin);
    // Scale starts at 1, so its terms are a change from normal size: a sum of 0.25 gives 1.25.
    add(p.scale, d.scale);
    add(p.lid, d.lid);
    add(p.spikes, d.spikes);
    add(p.cage, d.cage);
    return p;
}

std::shared_ptr<const PoseTable> LoadPoseTable(const std::filesystem::path& path) {
    const json::Json doc = figure_file::ReadDocument(path);
    auto poses = figure_file::ReadMember<std::vector<PoseDef>>(doc, "poses", path);
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < poses.size(); ++i) {
        const PoseDef& d = poses[i];
        const std::string where = path.string() + ": poses[" + std::to_string(i) + "]";
        auto fail = [&](const std::string& what) { throw std::runtime_error(where + what); };
        if (d.states.empty()) fail(".states is empty");
        // `seen` spans all poses, so a repeat is caught within one pose as well as between two.
        for (const std::string& state : d.states)
            if (!seen.emplace(state, i).second) fail(".states: \"" + state + "\" is given twice");
        if (d.swing.strike < 0 || d.swing.strike > 1) fail(".swing.strike must lie in 0..1");
        if (d.swing.repeat < 1 || d.swing.repeat > 12) fail(".swing.repeat must lie in 1..12");
        const std::pair<const char*, const PoseChannel*> channels[] = {
            {"torso", &d.torso}, {"head", &d.head},   {"armL", &d.armL},   {"armR", &d.armR},
            {"legL", &d.legL},   {"legR", &d.legR},   {"liftX", &d.liftX}, {"liftY", &d.liftY},
            {"spin", &d.spin},   {"scale", &d.scale}, {"lid", &d.lid},     {"spikes", &d.spikes},
            {"cage", &d.cage}};
        for (const auto& [name, channel] : channels)
            for (size_t k = 0; k < channel->size(); ++k) {
                const PoseTerm& term = (*channel)[k];
                const std::string at = std::string(".") + name + "[" + std::to_string(k) + "]";
                for (const auto& [span, label] :
                     {std::pair{&term.ramp, ".ramp"}, std::pair{&term.fall, ".fall"}})
                    if (!span->empty() && (span->size() != 2 || !((*span)[0] < (*span)[1])))
                        fail(at + label + " must be [from, to] with from < to");
                if (term.arc < 0 || term.arc > 1) fail(at + ".arc must lie in 0..1");
            }
    }
    // The table is handed out as const, so several figures can share one copy.
    return std::make_shared<const PoseTable>(std::move(poses));
}

}  // namespace ps
