#pragma once
// Lines up the active children of its object: in a row (left to right), a column (top to bottom) or
// a grid of equal cells (row by row, left to right). Children are placed from the top-left inside the
// padding and centred across the row or column; their own sizes are kept except in a grid, where
// each takes the cell size. With fitToContent the group's own rect grows or shrinks along the layout
// (a scroll view's content strip). The arrangement is applied when the canvases are walked (each
// frame before Update and before drawing); call Arrange() to have it at once.
#include "platform/core/component.h"

namespace ps::ui {

class RectTransform;

enum class LayoutDirection { Horizontal, Vertical, Grid };

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    LayoutDirection direction = LayoutDirection::Horizontal;
    LayoutPadding padding{};
    Vector2 spacing{};           // between neighbours (x in rows, y in columns; both in a grid)
    Vector2 cellSize{100, 100};  // grid only
    bool fitToContent = false;   // width of a row, height of a column or a grid follows the children

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Places the children now.
    void Arrange();

  private:
    RectTransform* rect_ = nullptr;
};

}  // namespace ps::ui
