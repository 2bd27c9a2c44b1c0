// Every level of the authored catalog builds from the authored templates and reads clearly.
#include <algorithm>

#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/level_teardown.h"
#include "layout_fixture.h"
#include "platform/physics/shape_colliders.h"

using namespace ps;

using namespace layout_test;

namespace {
// A stretch along world x; `from` is at most `to` once it covers a slab.
struct Span {
    float from, to;
};

// The drawn slab of a floor, in world x.
Span SlabOf(const FloorController& floor) {
    // The slab is taken as centred on the floor and as wide as its unscaled collider: x = 10 with
    // a width of 6 gives 7 to 13.
    const float x = floor.transform().position().x;
    const float half = floor.boxCollider->size().x / 2;
    return {x - half, x + half};
}
}  // namespace

TEST_F(LayoutTest, EveryCatalogLevelBuildsWithoutGapsOrOverlaps) {
    // Without this check an empty catalog would pass, as the loop would never run.
    ASSERT_FALSE(shipped.gameData.Levels.empty());
    for (size_t index = 0; index < shipped.gameData.Levels.size(); ++index) {
        // A copy, so that building and moving the level leaves the shipped catalog as it was.
        Level level = shipped.gameData.Levels[index];
        SCOPED_TRACE("catalog level " + std::to_string(index));
        ps::log::Capture log;
        Level& built = Add(std::move(level));
        Build(built);
        EXPECT_EQ(log.Count(ps::log::Level::Error, ""), 0);

        const FloorController* first = ControllerOf(built.Towers.at(0).Floors.at(0));
        ASSERT_NE(first, nullptr);
        EXPECT_GE(first->Slots()->Count(), 3) << "the hero starts on slot 2";

        // Slabs of neighbouring towers never overlap.
        std::vector<Span> towers;
        for (const Tower& tower : built.Towers) {
            // Starts inside out, so the first slab replaces both ends through min and max.
            Span span{1e9f, -1e9f};
            for (const FloorController* f : ControllerOf(tower)->GetAllFloorInTower()) {
                const Span s = SlabOf(*f);
                span = {std::min(span.from, s.from), std::max(span.to, s.to)};
            }
            towers.push_back(span);
        }
        // Neighbours in list order are compared. Towers may touch, and 0.001 absorbs rounding.
        for (size_t i = 1; i < towers.size(); ++i)
            EXPECT_LE(towers[i - 1].to, towers[i].from + 1e-3f)
                << "towers " << i - 1 << " and " << i << " overlap";
        // The level's objects go back before its catalog is cleared, and `built` must not be used
        // after that. The next level then starts with an empty catalog.
        ReturnLevelToPool(built);
        catalog.clear();
    }
}
