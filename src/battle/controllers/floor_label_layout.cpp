#include "battle/controllers/floor_label_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/controllers/camera_framing.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/looks/label_metrics.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

// The pillars on both sides of a floor's room.
constexpr float kWalls = 0.84f;

struct Entry {
    ps::TextLabel* label = nullptr;
    float size = 0;               // em height chosen
    float x = 0, y = 0;           // centre of the text box
    float width = 0, height = 0;  // of the box per unit of size
    bool gold = false;

    float HalfWidth() const { return width * size * 0.5f; }
    float HalfHeight() const { return height * size * 0.5f; }
};

}  // namespace

void LayOutFloorLabels(const FloorController& floor) {
    const Floor* data = floor.Data();
    if (!data) return;
    std::vector<Entry> entries;
    const float room = std::max(1.0f, floor.roomWidth - kWalls);
    for (const InteractObj& obj : data->Objs) {
        const InteractObjController* object = ControllerOf(obj);
        ps::TextLabel* label = object ? object->NumberLabel() : nullptr;
        if (!label) continue;
        const float authored = object->NumberLabelSize() > 0 ? object->NumberLabelSize() : label->fontSize();
        label->SetFontSize(authored);
        const WorldRect box = LabelRect(*label);
        Entry e;
        e.label = label;
        e.x = (box.left + box.right) * 0.5f;
        e.y = (box.bottom + box.top) * 0.5f;
        e.width = (box.right - box.left) / authored;
        e.height = (box.top - box.bottom) / authored;
        e.gold = dynamic_cast<const TreasureGoldController*>(object) != nullptr;
        e.size = e.width > 0 ? std::min(authored, room / e.width) : authored;
        entries.push_back(e);
    }
    // Nearest neighbours first: each pair that would run together shares the room between them,
    // the wider label giving way first.
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t a = 0; a < entries.size(); ++a)
        for (size_t b = a + 1; b < entries.size(); ++b) pairs.emplace_back(a, b);
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& p, const auto& q) {
        return std::abs(entries[p.first].x - entries[p.second].x) <
               std::abs(entries[q.first].x - entries[q.second].x);
    });
    for (const auto& [ia, ib] : pairs) {
        Entry& a = entries[ia];
        Entry& b = entries[ib];
        const bool gold = a.gold || b.gold;
        const float gapX = gold ? 0 : kLabelGap, gapY = gold ? 0 : kLabelLineGap;
        if (std::abs(a.y - b.y) >= a.HalfHeight() + b.HalfHeight() + gapY) continue;  // on other rows
        const float between = std::abs(a.x - b.x) - gapX;
        if (between <= 0 || a.HalfWidth() + b.HalfWidth() <= between) continue;
        Entry& wide = a.HalfWidth() >= b.HalfWidth() ? a : b;
        Entry& narrow = &wide == &a ? b : a;
        float wideHalf = between - narrow.HalfWidth();
        if (wideHalf < between * 0.5f) {
            wideHalf = between * 0.5f;
            narrow.size = 2 * wideHalf / narrow.width;
        }
        wide.size = 2 * wideHalf / wide.width;
    }
    for (const Entry& e : entries) e.label->SetFontSize(e.size);
}

}  // namespace ps
