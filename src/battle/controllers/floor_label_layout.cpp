#include "battle/controllers/floor_label_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/controllers/camera_framing.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/interact_obj_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/looks/label_metrics.h"
#include "platform/core/transform.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

// The pillars on both sides of a floor's room. A raised label may reach over the lintel, not past
// the floor's top.
constexpr float kWalls = 0.84f;
// A label shrunk below this share of its size moves a row up instead, if the room is high enough.
constexpr float kShrinkBeforeLift = 0.85f;
// Rounding room, so that labels laid out side by side never touch.
constexpr float kSlack = 0.02f;

struct Entry {
    ps::TextLabel* label = nullptr;
    int slot = 0;
    float authored = 0;           // em height the template gives
    float size = 0;               // em height chosen
    float lift = 0;               // world units the label moves up
    bool pickup = false;          // taken where the hero stands beside it: its label may move up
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
    const float ceiling = floor.transform().position().y + floor.WorldSize().y;
    for (const InteractObj& obj : data->Objs) {
        const InteractObjController* object = ControllerOf(obj);
        ps::TextLabel* label = object ? object->NumberLabel() : nullptr;
        if (!label) continue;
        const float authored = object->NumberLabelSize() > 0 ? object->NumberLabelSize() : label->fontSize();
        label->SetFontSize(authored);
        const WorldRect box = LabelRect(*label);
        Entry e;
        e.label = label;
        e.slot = obj.Index;
        e.pickup = obj.Type == InteractObjType::Trap || obj.Type == InteractObjType::Weapon ||
                   obj.Type == InteractObjType::Supplement;
        e.authored = authored;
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
        if (std::abs(a.y - b.y) + kSlack >= a.HalfHeight() + b.HalfHeight() + gapY) continue;  // other rows
        const float between = std::abs(a.x - b.x) - gapX - kSlack;
        if (between <= 0 || a.HalfWidth() + b.HalfWidth() <= between) continue;
        Entry& wide = a.HalfWidth() >= b.HalfWidth() ? a : b;
        Entry& narrow = &wide == &a ? b : a;
        float wideHalf = between - narrow.HalfWidth();
        float narrowSize = narrow.size;
        if (wideHalf < between * 0.5f) {
            wideHalf = between * 0.5f;
            narrowSize = 2 * wideHalf / narrow.width;
        }
        const float wideSize = 2 * wideHalf / wide.width;
        // Rather than shrink a number far, a pickup's moves a row up (the later one of two): the hero
        // takes a pickup standing beside it, so the raised number never meets the hero's. A
        // fighter's stays: the hero's power stands beside it through the fight.
        Entry& upper = a.pickup && (!b.pickup || a.slot > b.slot) ? a : b;
        const Entry& lower = &upper == &a ? b : a;
        const float raised = lower.y + lower.HalfHeight() + gapY + kSlack + upper.HalfHeight();
        const bool cramped =
            std::min(wideSize / wide.authored, narrowSize / narrow.authored) < kShrinkBeforeLift;
        if (cramped && upper.pickup && upper.lift == 0 && raised > upper.y &&
            raised + upper.HalfHeight() <= ceiling) {
            upper.lift = raised - upper.y;
            upper.y = raised;
            continue;
        }
        wide.size = wideSize;
        narrow.size = narrowSize;
    }
    for (const Entry& e : entries) {
        if (e.lift == 0) continue;
        ps::Transform& t = e.label->transform();
        const float scale = std::abs(t.lossyScale().y) > 0 ? std::abs(t.lossyScale().y) : 1;
        const ps::Vector3 at = t.localPosition();
        t.SetLocalPosition({at.x, at.y + e.lift / scale, at.z});
    }
    for (const Entry& e : entries) e.label->SetFontSize(e.size);
}

}  // namespace ps
