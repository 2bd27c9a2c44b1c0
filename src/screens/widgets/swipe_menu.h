#pragma once
// A horizontal picker over a scroll view: while the pointer is up the scroll bar glides to the
// nearest item, the item near the centre is the selected one, and items grow towards
// `selectedScale` as they near the centre. The items are the children of this object, in order.
// Main thread only.
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace ps {

class Transform;
namespace ui {
class Scrollbar;
}

class SwipeMenu : public ps::Component {
  public:
    /// The scroll view's horizontal bar (value 0..1).
    ps::ui::Scrollbar* scrollbar = nullptr;
    /// Speed of the glide to the nearest item.
    float snapSpeed = 0.1f;
    ps::Vector2 selectedScale{1.1f, 1.1f};
    ps::Vector2 normalScale{0.7f, 0.7f};

    /// Takes the children as items (two or more expected), scales them to `normalScale` and spaces
    /// their scroll positions evenly over 0..1.
    void Start() override;
    void Update() override;

    int selectedIndex() const { return selectedIndex_; }
    float scrollPos() const { return scrollPos_; }
    const std::vector<float>& pos() const { return pos_; }
    float distanceBetweenComponent() const { return distanceBetweenComponent_; }
    const std::vector<ps::Transform*>& component() const { return component_; }

  private:
    void Snap(float dt);
    void ScaleItems();

    std::vector<ps::Transform*> component_;
    std::vector<float> pos_;
    float scrollPos_ = 0;
    float distanceBetweenComponent_ = 1;
    int selectedIndex_ = 0;
    bool warnedNoScrollbar_ = false;
};

}  // namespace ps
