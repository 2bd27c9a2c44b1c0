#include "funnel_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/render_device.h"

namespace ps::services {
namespace {

constexpr ps::Color kBackground = ps::Color::Hex(0x14182b);
constexpr ps::Color kPanel = ps::Color::Hex(0x1d2340);
constexpr ps::Color kGrid = ps::Color::Hex(0x2f3760);
constexpr ps::Color kAxisText = ps::Color::Hex(0xaab3d8);
constexpr ps::Color kTitle = ps::Color::Hex(0xe8ecff);
constexpr ps::Color kStarted = ps::Color::Hex(0x8bd3ff);
constexpr ps::Color kWon = ps::Color::Hex(0x7ee787);
constexpr ps::Color kLost = ps::Color::Hex(0xff5d6c);
constexpr ps::Color kSkipped = ps::Color::Hex(0xf2c14e);
constexpr ps::Color kGone = ps::Color::Hex(0xd2a8ff);

// A round top for the players axis: 1, 2, 5 times a power of ten, at least `value`.
int AxisTop(int value) {
    for (int scale = 1;; scale *= 10)
        for (int step : {1, 2, 5})
            if (step * scale >= value) return step * scale;
}

}  // namespace

bool WriteFunnelChart(const std::vector<LevelFunnel>& levels, int players, const std::string& path,
                      std::string& error, int width, int height) {
    auto device = ps::RenderDevice::CreateOffscreen(width, height, {}, error);
    if (!device) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = 120, right = w - 130, top = 130, bottom = h - 130;
    device->Begin(kBackground);
    device->FillRoundedRect({left - 30, top - 30, right - left + 60, bottom - top + 60}, 18, kPanel);
    const std::string title =
        "Level funnel of " + std::to_string(players) + (players == 1 ? " player" : " players");
    device->DrawText(title, {left - 30, 56}, 40, kTitle, ps::TextAlign::Left);

    int most = 1;
    for (const LevelFunnel& f : levels) most = std::max(most, f.started);
    const int axisTop = AxisTop(most);
    const auto yOf = [&](double count) {
        return bottom - (bottom - top) * static_cast<float>(count / axisTop);
    };
    const auto yOfShare = [&](double share) { return bottom - (bottom - top) * static_cast<float>(share); };
    for (int i = 0; i <= 5; ++i) {
        const float y = bottom - (bottom - top) * static_cast<float>(i) / 5.0f;
        device->DrawLine({left, y}, {right, y}, i == 0 ? 3 : 1.5f, kGrid);
        char count[16];
        std::snprintf(count, sizeof count, "%g", axisTop * i / 5.0);
        device->DrawText(count, {left - 40, y}, 24, kAxisText, ps::TextAlign::Right);
        device->DrawText(std::to_string(i * 20) + "%", {right + 45, y}, 24, kGone, ps::TextAlign::Left);
    }
    device->DrawText("players", {left - 85, (top + bottom) * 0.5f}, 26, kAxisText, ps::TextAlign::Center,
                     ps::TextVerticalAlign::Middle, -90);
    device->DrawText("never came back", {right + 112, (top + bottom) * 0.5f}, 26, kGone,
                     ps::TextAlign::Center, ps::TextVerticalAlign::Middle, -90);

    const int count = static_cast<int>(levels.size());
    const float group = count ? (right - left) / static_cast<float>(count) : 0;
    const float bar = std::max(1.0f, group * 0.8f / 4.0f);
    const int every = count <= 30 ? 1 : count <= 80 ? 5 : 10;
    for (int i = 0; i < count; ++i) {
        const LevelFunnel& f = levels[static_cast<size_t>(i)];
        const float x0 = left + group * static_cast<float>(i) + group * 0.1f;
        int k = 0;
        for (const auto& [value, colour] :
             {std::pair{f.started, kStarted}, {f.won, kWon}, {f.lost, kLost}, {f.skipped, kSkipped}}) {
            const float y = yOf(value);
            if (value > 0)
                device->FillRect({x0 + bar * static_cast<float>(k), y, bar * 0.9f, bottom - y}, colour);
            ++k;
        }
        if (f.level % every != 0 && every > 1) continue;
        const float cx = left + group * (static_cast<float>(i) + 0.5f);
        device->DrawText(std::to_string(f.level), {cx, bottom + 28}, 24, kAxisText);
        if (count <= 30 && f.won > 0) {
            char median[16];
            std::snprintf(median, sizeof median, "%.1f", f.medianAttemptsToWin);
            device->DrawText(median, {cx, bottom + 60}, 22, kWon);
        }
    }
    // The caption says what the two rows under the axis are: the level, and (in green) the median
    // attempts of its winners.
    const float mid = (left + right) * 0.5f;
    if (count <= 30) {
        device->DrawText("level", {mid - 12, h - 24}, 26, kAxisText, ps::TextAlign::Right);
        device->DrawText("/", {mid, h - 24}, 26, kAxisText);
        device->DrawText("median attempts to win", {mid + 12, h - 24}, 26, kWon, ps::TextAlign::Left);
    } else {
        device->DrawText("level", {mid, h - 24}, 26, kAxisText);
    }

    // The share of players who stopped at each level, over the bars.
    for (int i = 0; i < count; ++i) {
        const float x = left + group * (static_cast<float>(i) + 0.5f);
        const float y = yOfShare(levels[static_cast<size_t>(i)].ShareNeverCameBack());
        if (i > 0) {
            const float px = left + group * (static_cast<float>(i) - 0.5f);
            device->DrawLine({px, yOfShare(levels[static_cast<size_t>(i - 1)].ShareNeverCameBack())}, {x, y},
                             3, kGone);
        }
        device->FillCircle({x, y}, std::clamp(group * 0.12f, 3.0f, 8.0f), kGone, kBackground, 2);
    }
    if (count == 0)
        device->DrawText("no level events yet", {(left + right) * 0.5f, (top + bottom) * 0.5f}, 32,
                         kAxisText);

    float lx = right - 820;
    const float ly = 100;
    for (const auto& [name, colour] : {std::pair{"started", kStarted},
                                       {"won", kWon},
                                       {"lost", kLost},
                                       {"skipped", kSkipped},
                                       {"never came back", kGone}}) {
        device->FillRect({lx, ly - 9, 18, 18}, colour);
        device->DrawText(name, {lx + 26, ly}, 26, kAxisText, ps::TextAlign::Left);
        lx += 60 + device->MeasureText(name, 26).x;
    }
    const bool ok = device->SavePng(path, error);
    device->End();
    return ok;
}

}  // namespace ps::services
