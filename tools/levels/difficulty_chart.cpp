#include "difficulty_chart.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/render/render_device.h"

namespace ps {

namespace {

constexpr ps::Color kBackground = ps::Color::Hex(0x14182b);
constexpr ps::Color kPanel = ps::Color::Hex(0x1d2340);
constexpr ps::Color kGrid = ps::Color::Hex(0x2f3760);
constexpr ps::Color kAxisText = ps::Color::Hex(0xaab3d8);
constexpr ps::Color kLine = ps::Color::Hex(0x8bd3ff);
constexpr ps::Color kLevel = ps::Color::Hex(0xe8ecff);
constexpr ps::Color kBoss = ps::Color::Hex(0xff5d6c);
constexpr ps::Color kBonus = ps::Color::Hex(0x7ee787);
constexpr ps::Color kUnsolved = ps::Color::Hex(0x8a8f9e);
constexpr ps::Color kObserved = ps::Color::Hex(0xffa657);
constexpr ps::Color kIntroduced = ps::Color::Hex(0xffd166);
// Height of the band of introduced features over the chart.
constexpr float kBand = 190;

}  // namespace

bool WriteDifficultyChart(const std::vector<ChartLevel>& levels, const std::string& title,
                          const std::string& path, std::string& error, int width, int height) {
    auto device = ps::RenderDevice::CreateOffscreen(width, height, {}, error);
    if (!device) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool introductions =
        std::any_of(levels.begin(), levels.end(), [](const ChartLevel& l) { return !l.introduced.empty(); });
    // Observed losses get an axis of their own at the right.
    const bool observed =
        std::any_of(levels.begin(), levels.end(), [](const ChartLevel& l) { return l.observedPlays > 0; });
    const float left = 110, right = w - (observed ? 150.0f : 40.0f), top = introductions ? 110 + kBand : 110,
                bottom = h - 100;
    device->Begin(kBackground);
    device->FillRoundedRect({left - 20, top - 20, right - left + 40, bottom - top + 40}, 18, kPanel);
    device->DrawText(title, {left - 20, 50}, 40, kLevel, ps::TextAlign::Left);

    // Rating grid and labels.
    const auto yOf = [&](float rating) {
        return bottom - (bottom - top) * std::clamp(rating, 0.0f, 10.0f) / 10.0f;
    };
    for (int r = 0; r <= 10; r += 2) {
        const float y = yOf(static_cast<float>(r));
        device->DrawLine({left, y}, {right, y}, r == 0 ? 3 : 1.5f, kGrid);
        device->DrawText(std::to_string(r), {left - 35, y}, 26, kAxisText, ps::TextAlign::Right);
    }
    device->DrawText("rating", {left - 70, (top + bottom) * 0.5f}, 26, kAxisText, ps::TextAlign::Center,
                     ps::TextVerticalAlign::Middle, -90);

    const int count = static_cast<int>(levels.size());
    const float step = count > 1 ? (right - left) / static_cast<float>(count - 1) : 0;
    const auto xOf = [&](int i) {
        return count > 1 ? left + step * static_cast<float>(i) : (left + right) * 0.5f;
    };
    const int every = count <= 25 ? 1 : count <= 60 ? 5 : 10;
    for (int i = 0; i < count; ++i) {
        if (levels[static_cast<size_t>(i)].index % every != 0) continue;
        const float x = xOf(i);
        device->DrawLine({x, bottom}, {x, bottom + 10}, 2, kAxisText);
        device->DrawText(std::to_string(levels[static_cast<size_t>(i)].index), {x, bottom + 32}, 24,
                         kAxisText);
    }
    device->DrawText("level", {(left + right) * 0.5f, h - 30}, 26, kAxisText);

    // The curve through the solvable levels (bonus levels, easy on purpose, stand beside it), then
    // the markers over it.
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const ChartLevel& b = levels[static_cast<size_t>(i)];
        if (!b.solvable || b.bonus) continue;
        if (previous >= 0) {
            const ChartLevel& a = levels[static_cast<size_t>(previous)];
            device->DrawLine({xOf(previous), yOf(a.rating)}, {xOf(i), yOf(b.rating)}, 3, kLine);
        }
        previous = i;
    }
    const float dot = std::clamp(step * 0.35f, 4.0f, 10.0f);
    for (int i = 0; i < count; ++i) {
        const ChartLevel& l = levels[static_cast<size_t>(i)];
        const float x = xOf(i);
        if (!l.solvable) {
            const float y = yOf(0);
            device->DrawLine({x - dot, y - dot}, {x + dot, y + dot}, 3, kUnsolved);
            device->DrawLine({x - dot, y + dot}, {x + dot, y - dot}, 3, kUnsolved);
            continue;
        }
        const float y = yOf(l.rating);
        const ps::Color colour = l.boss ? kBoss : l.bonus ? kBonus : kLevel;
        device->FillCircle({x, y}, l.boss || l.bonus ? dot * 1.5f : dot, colour, kBackground, 2);
    }

    // Features where they first appear: a faint line up from the level's dot, the names in the band
    // above, pushed right where they would run into the previous ones.
    float freeX = left - 20;
    for (int i = 0; i < count; ++i) {
        const ChartLevel& l = levels[static_cast<size_t>(i)];
        if (l.introduced.empty()) continue;
        const float x = xOf(i);
        const float y = l.solvable ? yOf(l.rating) : yOf(0);
        device->DrawLine({x, y - dot}, {x, top - 24}, 1, kIntroduced.WithAlpha(0.35f));
        // One column a feature, the first one headed by the level.
        for (size_t n = 0; n < l.introduced.size(); ++n) {
            const float tx = std::max(x, freeX);
            if (n == 0) device->DrawLine({x, top - 24}, {tx, top - 34}, 1, kIntroduced.WithAlpha(0.6f));
            const std::string text =
                n == 0 ? std::to_string(l.index) + " " + l.introduced[n] : l.introduced[n];
            device->DrawText(text, {tx, top - 36}, 15, kIntroduced, ps::TextAlign::Left,
                             ps::TextVerticalAlign::Middle, -90);
            freeX = tx + 17;
        }
    }

    // What the players did: the share of plays lost, on its own axis at the right (0 to 100 %).
    if (observed) {
        for (int r = 0; r <= 10; r += 2) {
            const float y = yOf(static_cast<float>(r));
            device->DrawText(std::to_string(r * 10) + "%", {right + 30, y}, 24, kObserved,
                             ps::TextAlign::Left);
        }
        device->DrawText("plays lost", {right + 115, (top + bottom) * 0.5f}, 26, kObserved,
                         ps::TextAlign::Center, ps::TextVerticalAlign::Middle, -90);
        int last = -1;
        for (int i = 0; i < count; ++i) {
            const ChartLevel& l = levels[static_cast<size_t>(i)];
            if (l.observedPlays == 0) continue;
            const float y = yOf(l.observedLossRate * 10.0f);
            if (last >= 0 && last == i - 1)  // no line across levels nobody played
                device->DrawLine({xOf(last), yOf(levels[static_cast<size_t>(last)].observedLossRate * 10.0f)},
                                 {xOf(i), y}, 3, kObserved);
            last = i;
        }
        for (int i = 0; i < count; ++i) {
            const ChartLevel& l = levels[static_cast<size_t>(i)];
            if (l.observedPlays == 0) continue;
            const float half = std::clamp(step * 0.3f, 4.0f, 9.0f);
            const float x = xOf(i), y = yOf(l.observedLossRate * 10.0f);
            device->FillRect({x - half, y - half, 2 * half, 2 * half}, kObserved, kBackground, 2);
        }
    }

    // Legend.
    const float ly = 55;
    const auto marks = {
        std::pair{"level", kLevel}, {"boss", kBoss}, {"bonus", kBonus}, {"no win", kUnsolved}};
    float legend =
        observed ? 18 + device->MeasureText("plays lost", 26).x : -28;  // ends flush with the panel
    for (const auto& mark : marks) legend += 46 + device->MeasureText(mark.first, 26).x;
    float lx = right + 20 - legend;
    for (const auto& [name, colour] : marks) {
        device->FillCircle({lx, ly}, 9, colour);
        device->DrawText(name, {lx + 18, ly}, 26, kAxisText, ps::TextAlign::Left);
        lx += 46 + device->MeasureText(name, 26).x;
    }
    if (observed) {
        device->FillRect({lx - 9, ly - 9, 18, 18}, kObserved);
        device->DrawText("plays lost", {lx + 18, ly}, 26, kAxisText, ps::TextAlign::Left);
    }
    const bool ok = device->SavePng(path, error);
    device->End();
    return ok;
}

}  // namespace ps
