/*
 * Turns explosion effects read from JSON into prefabs that build a wall of brick segments under a
 * root object. Data goes from LoadExplosionTemplates, which throws at the first broken rule,
 * through MakeExplosionPrefab, which keeps a template for later, to BuildSegments, which lays out
 * the bricks when the prefab's function runs on a root. The building code does no checks of its
 * own and relies on those made at load. LoadExplosionPrefabs ties these steps together and picks
 * out the two effects the battle needs.
 */
#include "battle/templates/explosion_templates.h"

#include <memory>
#include <stdexcept>

#include "battle/controllers/explosion_floor.h"
#include "battle/templates/figure_template_file.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/shape_renderer.h"

namespace ps {

namespace {
constexpr float kMortar = 0.06f;  // gap between neighbouring segments

// Throws with the file, the place and the broken rule joined by colons, so a bad entry can be
// found from the message alone.
void Check(bool ok, const std::filesystem::path& path, const std::string& where, const std::string& what) {
    if (!ok) throw std::runtime_error(path.string() + ": " + where + ": " + what);
}

// Makes one brick as a child of `root`, with `centre` in the root's local space. `index` names the
// object and picks its colour by cycling through the list: with two colours, segment 5 takes
// colors[1]. `colors` must not be empty, or the modulo would divide by zero.
ps::GameObject& Segment(ps::GameObject& root, const ExplosionTemplate& t, int index, ps::Vector2 centre,
                        ps::Vector2 size) {
    ps::GameObject& segment = root.scene().CreateObject("Segment" + std::to_string(index), &root.transform());
    segment.transform().SetLocalPosition({centre.x, centre.y, 0});
    const std::string& colour = t.colors[static_cast<size_t>(index) % t.colors.size()];
    segment.AddComponent<ps::ShapeRenderer>(ps::ShapeDef{.kind = ps::ShapeKind::RoundedRectangle,
                                                         .size = {size.x - kMortar, size.y - kMortar},
                                                         .cornerRadius = 0.08f,
                                                         .color = ParseHexColor(colour),
                                                         .outlineColor = ParseHexColor(t.outlineColor),
                                                         .outlineWidth = 0.06f,
                                                         .sortingLayer = t.sortingLayer});
    // A kinematic body is not moved by gravity or forces, so the wall holds its shape although
    // nothing joins the bricks.
    segment.AddComponent<ps::Rigidbody>(ps::BodyDef{.type = ps::BodyType::Kinematic, .mass = t.segmentMass});
    return segment;
}

// Courses of blocks, every other one shifted by half a block (halves at its ends), and with
// `battlements` a row of merlons on top.
void BuildSegments(ps::GameObject& root, const ExplosionTemplate& t) {
    // Full brick size: the default 6.42 by 15 block with 4 columns and 6 rows gives bricks of
    // 1.605 by 2.5. The mortar is taken off later in Segment, so the layout here works with whole
    // cells.
    const float w = t.width / static_cast<float>(t.columns);
    const float h = t.height / static_cast<float>(t.rows);
    const float left = t.origin.x - t.width / 2;
    // Runs on through all courses and the merlons, so names stay distinct and the colour cycle
    // does not restart at each row.
    int index = 0;
    for (int row = 0; row < t.rows; ++row) {
        const float y = t.origin.y + h * (static_cast<float>(row) + 0.5f);
        // The bottom course is row 0 and stays unshifted. A single column is left out because
        // shifting it would merely cut the brick into two halves.
        const bool shifted = t.staggered && row % 2 == 1 && t.columns > 1;
        float x = left;
        for (int column = 0; column <= t.columns; ++column) {
            // The column loop goes one past the last column because a shifted course has an extra
            // piece. With 4 columns of 1.605 it holds 0.8025, three full bricks and 0.8025, which
            // again adds up to 6.42; an unshifted course breaks off after its fourth brick.
            float width = w;
            if (shifted && (column == 0 || column == t.columns))
                width = w / 2;
            else if (!shifted && column == t.columns)
                break;
            Segment(root, t, index++, {x + width / 2, y}, {width, h});
            x += width;
        }
    }
    if (!t.battlements) return;
    // A merlon is 0.6 of a course high, so a centre 0.3 above the top rests its cell on the wall.
    // With the default sizes the centre is at 15.75 and the cell spans 15 to 16.5.
    const float y = t.origin.y + t.height + h * 0.3f;
    for (int column = 0; column < t.columns; column += 2)
        Segment(root, t, index++, {left + w * (static_cast<float>(column) + 0.5f), y}, {w, h * 0.6f});
}
}  // namespace

std::vector<ExplosionTemplate> LoadExplosionTemplates(const std::filesystem::path& path) {
    const ps::json::Json doc = figure_file::ReadDocument(path);
    auto effects = figure_file::ReadMember<std::vector<ExplosionTemplate>>(doc, "effects", path);
    for (size_t i = 0; i < effects.size(); ++i) {
        const ExplosionTemplate& t = effects[i];
        // Gives messages both position and name, such as effects[1] "explosion_towers"; the
        // position still helps when the Id is empty.
        const std::string where = "effects[" + std::to_string(i) + "] \"" + t.Id + "\"";
        Check(!t.Id.empty(), path, where, "the Id is empty");
        // Compares with earlier entries only, so the error names the later of two equal Ids.
        // LoadExplosionPrefabs counts on this: each Id it looks for can match just once.
        for (size_t j = 0; j < i; ++j) Check(effects[j].Id != t.Id, path, where, "the Id is used twice");
        Check(t.columns >= 1 && t.rows >= 1, path, where, "an effect needs at least one column and one row");
        Check(t.width > 0 && t.height > 0 && t.segmentMass > 0, path, where,
              "width, height and segmentMass must be positive");
        // Equal bounds pass and leave a range of a single value.
        Check(t.minAngularVelocity <= t.maxAngularVelocity, path, where,
              "minAngularVelocity must not exceed maxAngularVelocity");
        // Segment takes its index modulo the number of colours, so an empty list must not get past
        // this point.
        Check(!t.colors.empty(), path, where, "at least one colour is needed");
        for (const std::string& c : t.colors) figure_file::CheckColor(c, path, where);
        figure_file::CheckColor(t.outlineColor, path, where);
    }
    return effects;
}

ps::Prefab MakeExplosionPrefab(const ExplosionTemplate& t) {
    // The function may run long after `t` is gone, so it owns a copy. Copies of the function share
    // that one const template.
    auto def = std::make_shared<const ExplosionTemplate>(t);
    return ps::Prefab{
        t.Id, [def](ps::GameObject& root) {
            const ExplosionTemplate& d = *def;
            BuildSegments(root, d);
            // The box covers the courses but not the merlons. Since `origin` is the bottom centre,
            // half the height is added to reach the middle: the defaults give an offset of (4.5,
            // 7.5).
            if (d.trigger) {
                root.AddComponent<ps::BoxCollider>(
                    ps::Vector2{d.width, d.height},
                    ps::ColliderDef{.offset = {d.origin.x, d.origin.y + d.height / 2}, .isTrigger = true});
            }
            auto& effect = root.AddComponent<ExplosionFloor>();
            effect.explosionForce = d.explosionForce;
            effect.explosionRadius = d.explosionRadius;
            effect.minAngularVelocity = d.minAngularVelocity;
            effect.maxAngularVelocity = d.maxAngularVelocity;
            effect.offset = {d.offset.x, d.offset.y, 0};
            effect.hideUntilExplode = d.hideUntilExplode;
        }};
}

ExplosionPrefabs LoadExplosionPrefabs(const std::filesystem::path& assetsDir) {
    const auto path = assetsDir / "templates" / "explosions.json";
    ExplosionPrefabs prefabs;
    for (const ExplosionTemplate& t : LoadExplosionTemplates(path)) {
        // Effects with other Ids are still checked by the loader but are not kept here.
        if (t.Id == ExplosionTemplate::kFloorId) prefabs.floor = MakeExplosionPrefab(t);
        if (t.Id == ExplosionTemplate::kTowersId) prefabs.towers = MakeExplosionPrefab(t);
    }
    // An empty id means the loop found no match, because the loader refuses templates with an
    // empty Id.
    Check(!prefabs.floor.id.empty(), path, "effects",
          std::string("no effect with Id \"") + ExplosionTemplate::kFloorId + "\"");
    Check(!prefabs.towers.id.empty(), path, "effects",
          std::string("no effect with Id \"") + ExplosionTemplate::kTowersId + "\"");
    return prefabs;
}

}  // namespace ps
