/*
 * Arranges children in two passes over the same active, rect-bearing children. The first adds up
 * their sizes, from which the group may resize itself; the second walks a cursor or a cell index
 * from the padded top-left corner and hands each child to Place. The rect transform is cached on
 * waking and knows the group only while it is enabled. Positions depend on the group's final rect,
 * so the resize has to come before the second pass.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui {

namespace {

/// Puts `child`'s rect with its top-left corner at `topLeft` (in the parent's rect, y up) and size `size`.
void Place(RectTransform& child, Vector2 parentTopLeft, Vector2 topLeft, Vector2 size) {
    // Pins both anchors to the parent's top-left corner, so sizeDelta becomes the full size and
    // the child no longer stretches with its parent. The pivot offset is then added: with a
    // centred pivot, size 100 x 40 and a corner 10 right of and 20 below the parent's,
    // anchoredPosition is (60, -40).
    RectSpec rectSpec = child.rectSpec();
    rectSpec.anchorMin = rectSpec.anchorMax = {0, 1};
    rectSpec.sizeDelta = size;
    rectSpec.anchoredPosition = {topLeft.x - parentTopLeft.x + rectSpec.pivot.x * size.x,
                                 topLeft.y - parentTopLeft.y - (1 - rectSpec.pivot.y) * size.y};
    const RectSpec& now = child.rectSpec();
    // SetSpec always relayouts, so a child already in place is left alone; repeated arranging of a
    // settled group stays cheap.
    if (!(now.anchorMin == rectSpec.anchorMin && now.anchorMax == rectSpec.anchorMax &&
          now.sizeDelta == rectSpec.sizeDelta && now.anchoredPosition == rectSpec.anchoredPosition))
        child.SetSpec(rectSpec);
}

/// The size a child keeps: its rect as anchored now (sizeDelta alone once anchored to a point).
Vector2 OwnSize(RectTransform& child) {
    return child.rect().size();
}

}  // namespace

void LayoutGroup::Awake() {
    rect_ = &EnsureRectTransform(gameObject());
}
void LayoutGroup::OnEnable() {
    rect_->AttachLayoutGroup(this);
}
void LayoutGroup::OnDisable() {
    rect_->AttachLayoutGroup(nullptr);
}
void LayoutGroup::OnDestroy() {
    // rect_ is still null if the group never woke.
    if (rect_) rect_->AttachLayoutGroup(nullptr);
}

void LayoutGroup::Arrange() {
    if (!rect_) return;
    const Transform& t = transform();
    // Children first (their sizes feed a fitted group), then the group's own size, then positions.
    float along = 0, across = 0;
    int count = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& go = t.GetChild(i)->gameObject();
        // Inactive children and those without a rect transform take no space and leave no gap. The
        // second pass must filter in the same way, or count and index would disagree.
        RectTransform* child = go.activeSelf() ? go.GetComponent<RectTransform>() : nullptr;
        if (!child) continue;
        const Vector2 size = direction == LayoutDirection::Grid ? cellSize : OwnSize(*child);
        if (direction == LayoutDirection::Horizontal) {
            along += size.x;
            across = std::max(across, size.y);
        } else {
            along += size.y;
            across = std::max(across, size.x);
        }
        ++count;
    }
    Rect own = rect_->rect();
    const float innerWidth = own.width - padding.left - padding.right;
    int columns = 1;
    // n cells need n - 1 gaps, so one spacing is added to the width before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A group narrower than one cell
    // still gets one column, and the guard avoids dividing by zero.
    if (direction == LayoutDirection::Grid && cellSize.x + spacing.x > 0)
        columns =
            std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
    if (fitToContent) {
        if (direction == LayoutDirection::Horizontal) {
            const float width =
                padding.left + padding.right + along + spacing.x * static_cast<float>(std::max(0, count - 1));
            // The tolerance keeps float rounding from causing a resize on every call.
            if (std::fabs(width - own.width) > 1e-3f)
                rect_->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
        } else {
            // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 +
            // 2) / 3 = 3 rows.
            const int rows = direction == LayoutDirection::Grid ? (count + columns - 1) / columns : count;
            const float line = direction == LayoutDirection::Grid ? 0 : along;
            const float height =
                padding.top + padding.bottom +
                (direction == LayoutDirection::Grid ? static_cast<float>(rows) * cellSize.y : line) +
                spacing.y * static_cast<float>(std::max(0, rows - 1));
            if (std::fabs(height - own.height) > 1e-3f)
                rect_->SetSizeWithCurrentAnchors(Axis::Vertical, height);
        }
        // Resizing moves the edges around the pivot, so the corners must be read again.
        own = rect_->rect();
    }

    const Vector2 topLeft{own.xMin(), own.yMax()};
    const Vector2 start{own.xMin() + padding.left, own.yMax() - padding.top};
    const float innerHeight = own.height - padding.top - padding.bottom;
    Vector2 cursor = start;
    int index = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& go = t.GetChild(i)->gameObject();
        RectTransform* child = go.activeSelf() ? go.GetComponent<RectTransform>() : nullptr;
        if (!child) continue;
        switch (direction) {
            case LayoutDirection::Horizontal: {
                const Vector2 size = OwnSize(*child);
                // Centres the child across the row: 40 high in an inner height of 100 starts 30
                // below the padding. A child that is too tall sticks out equally at both ends.
                Place(*child, topLeft, {cursor.x, start.y - (innerHeight - size.y) * 0.5f}, size);
                cursor.x += size.x + spacing.x;
                break;
            }
            case LayoutDirection::Vertical: {
                const Vector2 size = OwnSize(*child);
                Place(*child, topLeft, {start.x + (innerWidth - size.x) * 0.5f, cursor.y}, size);
                cursor.y -= size.y + spacing.y;
                break;
            }
            case LayoutDirection::Grid: {
                // index counts placed children only; with 3 columns, index 4 lands in column 1,
                // row 1.
                const int column = index % columns, row = index / columns;
                Place(*child, topLeft,
                      {start.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                       start.y - static_cast<float>(row) * (cellSize.y + spacing.y)},
                      cellSize);
                break;
            }
        }
        ++index;
    }
}

}  // namespace ps::ui
