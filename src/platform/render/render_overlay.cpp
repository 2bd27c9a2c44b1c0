/*
 * Keeps one list of overlay registrations for the whole process, each tagged with its engine, and
 * draws those of one engine on request. Adding re-sorts the list, so drawing just walks it in
 * stored order. The list holds bare pointers and owns no overlay.
 */
#include "platform/render/render_overlay.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ps {

namespace {

struct Entry {
    Engine* engine;
    RenderOverlay* overlay;
    int order;
    uint64_t sequence;
};

std::vector<Entry>& Overlays() {
    static std::vector<Entry> overlays;
    return overlays;
}

uint64_t nextSequence = 0;

}  // namespace

void AddRenderOverlay(Engine& engine, RenderOverlay& overlay, int order) {
    auto& list = Overlays();
    for (const Entry& e : list)
        if (e.overlay == &overlay && e.engine == &engine) return;
    list.push_back({&engine, &overlay, order, nextSequence++});
    // The sequence settles ties because std::sort is not stable: overlays added with orders 0, 5,
    // 0 draw as first, third, second.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void RemoveRenderOverlay(RenderOverlay& overlay) {
    auto& list = Overlays();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.overlay == &overlay; }),
        list.end());
}

void DrawRenderOverlays(Engine& engine, RenderDevice& device) {
    auto& list = Overlays();
    // An overlay may add or remove overlays while drawing: walk by index and re-check the bounds.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].engine == &engine) list[i].overlay->DrawOverlay(device);
}

}  // namespace ps
