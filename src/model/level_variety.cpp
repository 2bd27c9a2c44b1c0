#include "model/level_variety.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "model/level_rules_solver.h"

namespace ps {

namespace {

// Mechanics first (teaching order), then the level's kind and shape, then templates by name.
int Rank(const std::string& name) {
    for (int m = 0; m < kMechanicCount; ++m)
        if (name == MechanicName(static_cast<Mechanic>(m))) return m;
    static const char* const kShapes[] = {"boss", "bonus", "1 enemy tower", "3 enemy towers"};
    for (int i = 0; i < 4; ++i)
        if (name == kShapes[i]) return kMechanicCount + i;
    return kMechanicCount + 4;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

void AddObjects(std::string& key, const std::vector<InteractObj>& objs) {
    key += '[';
    for (const InteractObj& o : objs)
        key += std::to_string(static_cast<int>(o.Type)) + ':' +
               std::to_string(static_cast<int>(o.GamePoint.Math)) + ':' + Number(o.GamePoint.Point) + ',';
    key += ']';
}

void AddFloor(std::string& key, const Floor& floor) {
    key += '{';
    key += floor.Returnable ? 'R' : '-';
    key += floor.DestroyAfterClear ? 'D' : '-';
    key += floor.hasGate ? 'G' : '-';
    key += std::to_string(static_cast<int>(floor.location));
    AddObjects(key, floor.Objs);
    for (int32_t r : floor.RequiredFloorIndex) key += 'r' + std::to_string(r);
    AddObjects(key, floor.weaponBonus);
    for (const Floor& child : floor.floorChilds) AddFloor(key, child);
    key += '}';
}

std::string Range(int first, int last) {
    return "levels " + std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::string LayoutKey(const Level& level) {
    std::string key = Number(level.StartPoint);
    for (const Tower& tower : level.Towers) {
        key += '|';
        for (const Floor& floor : tower.Floors) AddFloor(key, floor);
    }
    if (level.boss.hasBoss) AddObjects(key, {level.boss.bossObj});
    return key;
}

FeatureMix MixOf(const std::vector<LevelFeatures>& features, int first) {
    FeatureMix mix;
    mix.first = first;
    mix.last = first + static_cast<int>(features.size()) - 1;
    std::map<std::string, int> counts;
    for (const LevelFeatures& f : features)
        for (const std::string& name : f.Names()) ++counts[name];
    for (const auto& [name, count] : counts) mix.counts.emplace_back(name, count);
    std::stable_sort(mix.counts.begin(), mix.counts.end(),
                     [](const auto& a, const auto& b) { return Rank(a.first) < Rank(b.first); });
    return mix;
}

VarietyReport CheckVariety(const std::vector<Level>& levels, int from, const VarietyRules& rules) {
    VarietyReport report;
    const int count = static_cast<int>(levels.size());
    from = std::clamp(from, 0, count);
    std::vector<LevelFeatures> features;
    for (int i = from; i < count; ++i) features.push_back(FeaturesOf(levels[static_cast<size_t>(i)]));
    const int n = static_cast<int>(features.size());
    auto problem = [&](int level, std::string what) { report.problems.push_back({level, std::move(what)}); };

    // Windows: printed cut into tens, checked at every start.
    for (int w = 0; w < n; w += rules.window) {
        const int end = std::min(n, w + rules.window);
        report.windows.push_back(MixOf({features.begin() + w, features.begin() + end}, from + w));
    }
    report.total = MixOf(features, from);
    for (int w = 0; w + rules.window <= n; ++w) {
        const FeatureMix mix = MixOf({features.begin() + w, features.begin() + w + rules.window}, from + w);
        if (static_cast<int>(mix.counts.size()) < rules.minFeatures)
            problem(from + w, Range(mix.first, mix.last) + " have " + std::to_string(mix.counts.size()) +
                                  " features beyond the plain ones, at least " +
                                  std::to_string(rules.minFeatures) + " are wanted");
    }

    // The same puzzle twice, anywhere in the catalog.
    std::unordered_map<std::string, int> seen;
    for (int i = 0; i < count; ++i) {
        const auto [it, added] = seen.emplace(LayoutKey(levels[static_cast<size_t>(i)]), i);
        if (!added && i >= from)
            problem(i, "level " + std::to_string(i) + " has the layout and numbers of level " +
                           std::to_string(it->second));
    }

    // Themes in runs.
    for (int start = 0; start < n;) {
        int end = start;
        while (end + 1 < n &&
               features[static_cast<size_t>(end) + 1].theme == features[static_cast<size_t>(start)].theme)
            ++end;
        const int length = end - start + 1;
        const bool last = end + 1 == n;
        const std::string run = Range(from + start, from + end) + " (theme \"" +
                                features[static_cast<size_t>(start)].theme + "\")";
        if (length < rules.minThemeRun && !last)
            problem(from + start, run + " are a run of " + std::to_string(length) + ", at least " +
                                      std::to_string(rules.minThemeRun) + " are wanted");
        if (length > rules.maxThemeRun)
            problem(from + start, run + " are a run of " + std::to_string(length) + ", at most " +
                                      std::to_string(rules.maxThemeRun) + " are wanted");
        start = end + 1;
    }

    // One new mechanic at a time, taught by its first level.
    for (int i = 0; i < n; ++i)
        for (int m = 0; m < kMechanicCount; ++m)
            if (features[static_cast<size_t>(i)].Has(static_cast<Mechanic>(m)) &&
                report.introducedAt[static_cast<size_t>(m)] < 0)
                report.introducedAt[static_cast<size_t>(m)] = from + i;
    std::map<int, std::vector<Mechanic>> byLevel;
    for (int m = 0; m < kMechanicCount; ++m)
        if (report.introducedAt[static_cast<size_t>(m)] >= 0)
            byLevel[report.introducedAt[static_cast<size_t>(m)]].push_back(static_cast<Mechanic>(m));
    for (const auto& [index, mechanics] : byLevel) {
        const Level& level = levels[static_cast<size_t>(index)];
        const std::string name = "level " + std::to_string(index);
        std::string list;
        for (Mechanic m : mechanics) list += (list.empty() ? "" : ", ") + std::string(MechanicName(m));
        if (mechanics.size() > 1) problem(index, name + " introduces " + list + " at once");
        if (level.boss.hasBoss) problem(index, name + " introduces " + list + " on a boss level");
        const LevelSolution solution = SolveLevel(level);
        if (!solution.solvable) {
            problem(index, name + " introduces " + list + " but cannot be won");
            continue;
        }
        const PlayResult played = PlayLevel(level, solution.startWeapon, solution.drops);
        const auto met = MechanicsMet(level, solution.drops, played.met);
        for (Mechanic m : mechanics)
            if (!met.test(static_cast<size_t>(m)))
                problem(index, name + " introduces " + std::string(MechanicName(m)) +
                                   " but its shortest win does not use it");
    }
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const VarietyProblem& a, const VarietyProblem& b) { return a.level < b.level; });
    return report;
}

}  // namespace ps
