#include "model/player_data_repair.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace ps {

namespace Data {
namespace {

using json::Json;

// A template because freeSpinTime has 64 bits and the other members 32.
template <class T>
void AtLeastZero(T& value, const std::string& name, std::vector<std::string>& repairs) {
    if (value >= 0) return;
    // Built before the reset, since it quotes the old value.
    repairs.push_back(name + " " + std::to_string(value) + " became 0");
    value = 0;
}

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

std::string Shown(const Json& value) {
    std::string text = json::Dump(value);
    constexpr size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return json::Dump(Json(value));
    else
        return json::Dump(json::ToJson(value));
}

// Reads `j` into `out` as closely as it can; false when nothing sound can be taken from it.
template <class T>
bool ReadNearest(const Json& j, T& out, const std::string& name, std::vector<std::string>& repairs) {
    try {
        T value{};
        json::ReadPath path;
        json::ReadValue(j, value, path);
        out = std::move(value);
        return true;
    } catch (const json::JsonReadError&) {
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!j.is_number_float()) return false;
        const double value = j.get<double>();
        const double whole = std::trunc(value);
        if (!std::isfinite(value) || whole < static_cast<double>(std::numeric_limits<T>::min()) ||
            whole > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(whole);
        repairs.push_back(name + " " + Shown(j) + " became " + std::to_string(out));
        return true;
    } else if constexpr (IsList<T>::value) {
        if (!j.is_array()) return false;
        T kept;
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type entry{};
            const std::string at = name + "[" + std::to_string(i) + "]";
            if (ReadNearest(j[i], entry, at, repairs))
                kept.push_back(std::move(entry));
            else
                repairs.push_back(at + " " + Shown(j[i]) + " was dropped");
        }
        out = std::move(kept);
        return true;
    } else if constexpr (std::is_same_v<T, AdsWatched>) {
        if (!j.is_object() || !j.contains("Id") || !j["Id"].is_string()) return false;
        out = AdsWatched{j["Id"].get<std::string>(), 0};
        if (const auto count = j.find("Count");
            count != j.end() && !ReadNearest(*count, out.Count, name + ".Count", repairs))
            repairs.push_back(name + ".Count " + Shown(*count) + " became 0");
        return true;
    } else {
        return false;
    }
}

}  // namespace

RepairedPlayerData ReadPlayerDataRepairing(std::string_view text, const PlayerData& newPlayer) {
    const Json document = json::ParseKeepingHugeNumbers(text);
    if (!document.is_object())
        throw json::JsonReadError("", "expected an object, found " + json::KindName(document));
    RepairedPlayerData read;
    std::apply(
        [&](const auto&... field) {
            const auto one = [&](const auto& f) {
                const auto member = document.find(f.name);
                if (member == document.end()) return;
                auto& value = read.record.*(f.member);
                if (ReadNearest(*member, value, f.name, read.repairs)) return;
                value = newPlayer.*(f.member);
                read.repairs.push_back(std::string(f.name) + " " + Shown(*member) +
                                       " cannot be read; it became " + ValueText(value));
            };
            (one(field), ...);
        },
        PlayerData::Fields());
    for (std::string& repair : RepairPlayerData(read.record)) read.repairs.push_back(std::move(repair));
    return read;
}

std::vector<std::string> RepairPlayerData(PlayerData& data) {
    std::vector<std::string> repairs;
    AtLeastZero(data.level, "level", repairs);
    AtLeastZero(data.freeSpinTime, "freeSpinTime", repairs);
    for (AdsWatched& entry : data.AdsWatched)
        AtLeastZero(entry.Count, "AdsWatched " + entry.Id + " Count", repairs);
    return repairs;
}

}  // namespace Data

}  // namespace ps
