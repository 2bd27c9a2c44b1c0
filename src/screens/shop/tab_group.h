#pragma once
// A strip of tabs over a stack of pages: tab i shows page i. At creation it collects one Tab per
// child of parentTab and one page per child of parentPage (children 1 and 0 of its own object by
// default), hides every page and selects tab 0; a count mismatch is logged and nothing is selected.
// The selection stays while the group is hidden and shown again. Main thread only.
#include <vector>

#include "platform/core/component.h"

namespace ps {

class TrackingManager;

class GameObject;
class Tab;
class Transform;

class TabGroup : public Component {
  public:
    /// Parent of the tab buttons (default: child 1).
    Transform* parentTab = nullptr;
    /// Parent of the pages (default: child 0).
    Transform* parentPage = nullptr;
    /// Kept for the container; the group does not use it.
    TrackingManager* tracking = nullptr;

    void Awake() override;

    /// Selects `tab`: resets the others, raises its selection and shows its page only.
    void OnTabSelected(Tab* tab);
    /// Deselects every tab but the selected one (every tab when none is) and hides its page.
    void ResetTabs();

    const std::vector<Tab*>& tabs() const { return tabs_; }
    const std::vector<GameObject*>& pages() const { return pages_; }
    int tabNum() const { return tabNum_; }
    int pageNum() const { return pageNum_; }
    Tab* selectedTab() const { return selectedTab_; }

  private:
    int IndexOf(const Tab* tab) const;

    std::vector<Tab*> tabs_;
    std::vector<GameObject*> pages_;
    int tabNum_ = 0;
    int pageNum_ = 0;
    Tab* selectedTab_ = nullptr;
};

}  // namespace ps
