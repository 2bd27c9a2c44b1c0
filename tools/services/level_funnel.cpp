#include "level_funnel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace ps::services {
namespace {

constexpr int kMaxLevelIndex = 100000;

// The text value of a parameter as the event log writes it: {"type":"string","value":"3"}.
std::string ParamText(const nlohmann::json& params, const char* name) {
    const auto it = params.find(name);
    if (it == params.end()) return {};
    if (it->is_object()) {
        const auto value = it->find("value");
        if (value == it->end()) return {};
        return value->is_string() ? value->get<std::string>() : value->dump();
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int LevelIndex(const std::string& text) {
    int index = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec != std::errc() || end != text.data() + text.size() || index < 0 || index > kMaxLevelIndex)
        return -1;
    return index;
}

double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace

const std::vector<std::string>& FunnelEventNames() {
    static const std::vector<std::string> names{"fb_mission_start", "fb_mission_end", "fb_mission_skip"};
    return names;
}

FunnelBuilder::PlayerLevel& FunnelBuilder::At(const std::string& install, int index) {
    Player& player = players[install];
    if (player.levels.size() <= static_cast<size_t>(index))
        player.levels.resize(static_cast<size_t>(index) + 1);
    player.lastLevel = index;
    if (attemptsByLevel.size() <= static_cast<size_t>(index)) {
        attemptsByLevel.resize(static_cast<size_t>(index) + 1);
        lossesByLevel.resize(static_cast<size_t>(index) + 1);
    }
    return player.levels[static_cast<size_t>(index)];
}

void FunnelBuilder::Add(const StoredEvent& event) {
    const nlohmann::json params = nlohmann::json::parse(event.params, nullptr, false);
    if (!params.is_object() || ParamText(params, "fb_mission_mode") != "Main") return;
    const int index = LevelIndex(ParamText(params, "fb_mission_id"));
    if (index < 0) return;
    PlayerLevel& level = At(event.installId, index);
    level.started = true;
    if (event.name == "fb_mission_skip") {
        level.skipped = true;
    } else if (event.name == "fb_mission_end") {
        ++level.attempts;
        ++attemptsByLevel[static_cast<size_t>(index)];
        if (ParamText(params, "fb_mission_result") == "WIN") {
            if (!level.won) level.attemptsToWin = level.attempts;
            level.won = true;
        } else {
            level.lost = true;
            ++lossesByLevel[static_cast<size_t>(index)];
        }
    }
}

std::vector<LevelFunnel> FunnelBuilder::Levels() const {
    std::vector<LevelFunnel> out;
    for (size_t i = 0; i < attemptsByLevel.size(); ++i) {
        LevelFunnel f;
        f.level = static_cast<int>(i) + 1;
        f.attempts = attemptsByLevel[i];
        f.losses = lossesByLevel[i];
        std::vector<int> toWin;
        for (const auto& [install, player] : players) {
            if (player.levels.size() <= i || !player.levels[i].started) continue;
            const PlayerLevel& l = player.levels[i];
            ++f.started;
            f.won += l.won;
            f.lost += l.lost;
            f.skipped += l.skipped;
            if (l.won) toWin.push_back(l.attemptsToWin);
            f.neverCameBack += player.lastLevel == static_cast<int>(i);
        }
        if (f.started == 0) continue;
        f.medianAttemptsToWin = Median(std::move(toWin));
        out.push_back(f);
    }
    return out;
}

std::vector<LevelFunnel> ReadLevelFunnel(EventStore& store, std::string& error, int* players) {
    FunnelBuilder builder;
    if (!store.ReadEvents(
            FunnelEventNames(), [&](const StoredEvent& e) { builder.Add(e); }, error))
        return {};
    if (players) *players = builder.Players();
    return builder.Levels();
}

}  // namespace ps::services
