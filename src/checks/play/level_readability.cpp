#include "checks/play/level_readability.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/controllers/camera_controller.h"
#include "battle/session/game_manager.h"
#include "checks/play/stop_items.h"
#include "model/level.h"
#include "platform/core/transform.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

// "14", "9.6": one decimal where it has one.
std::string Pixels(float px) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(px));
    std::string out = text;
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
}

}  // namespace

std::vector<CatalogProblem> CheckLoadedLevelReadability(int index) {
    std::vector<CatalogProblem> problems;
    const Level* level = GameManager::LoadedLevel();
    const CameraController* camera = CameraController::Instance();
    if (!level || !camera || !(camera->Size() > 0)) return problems;
    // The camera keeps one size for the whole level: design pixels per world unit.
    const float halfHeight = camera->Size();
    const float pixels = kDesignHeight / (2 * halfHeight);
    const std::string levelPath = "Levels[" + std::to_string(index) + "]";
    for (const CameraStop& stop : LevelCameraStops(*level, camera->LevelStart().x)) {
        const std::vector<StopItem> items = StopItems(*level, levelPath, stop);
        const StopItem* worst = nullptr;
        float worstCap = 0, worstShare = 1;
        int tooSmall = 0;
        for (const StopItem& item : items) {
            if (!item.label) continue;
            const float need = item.gold ? kReadableGoldCapPixels : kReadableCapPixels;
            const float em = item.label->fontSize() * std::abs(item.label->transform().lossyScale().y);
            const float cap = em * kDigitCapHeight * pixels;
            if (cap >= need) continue;
            ++tooSmall;
            if (!worst || cap / need < worstShare) {
                worst = &item;
                worstCap = cap;
                worstShare = cap / need;
            }
        }
        if (!worst) continue;
        const float need = worst->gold ? kReadableGoldCapPixels : kReadableCapPixels;
        std::string what = "its numbers are too small to read at the " + stop.name + " stop: " + worst->path +
                           " is " + Pixels(worstCap) + " px high where " + Pixels(need) + " px are needed";
        if (tooSmall > 1) what += " (" + std::to_string(tooSmall) + " labels are too small)";
        what += "; the view is " + Pixels(2 * halfHeight) +
                " units high to show the level, which is too tall or too wide for one screen";
        problems.push_back({index, levelPath, std::move(what)});
    }
    return problems;
}

}  // namespace ps
