#include "screens/shop/tab_group.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "screens/shop/tab.h"

namespace ps {

void TabGroup::Awake() {
    if (!parentTab) parentTab = transform().GetChild(1);
    if (!parentPage) parentPage = transform().GetChild(0);
    tabNum_ = parentTab ? parentTab->childCount() : 0;
    pageNum_ = parentPage ? parentPage->childCount() : 0;
    // Returning here leaves both lists empty, so later selections find no index and do nothing.
    if (tabNum_ != pageNum_) {
        log::Error("Number of tabs does not match number of pages");
        return;
    }
    for (int i = 0; i < tabNum_; ++i) {
        GameObject& child = parentTab->GetChild(i)->gameObject();
        Tab* tab = child.GetComponent<Tab>();
        if (tab && !tab->background) tab->background = child.GetComponent<ui::Image>();
        if (tab) {
            tab->tabGroup_ = this;
            tab->index_ = i;
        }
        // A child without a Tab is stored as null, which keeps positions in line with the pages.
        tabs_.push_back(tab);
    }
    for (int i = 0; i < pageNum_; ++i) {
        GameObject& page = parentPage->GetChild(i)->gameObject();
        pages_.push_back(&page);
        page.SetActive(false);
    }
    if (!tabs_.empty()) OnTabSelected(tabs_.front());
}

int TabGroup::IndexOf(const Tab* tab) const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i] == tab) return static_cast<int>(i);
    return -1;
}

void TabGroup::OnTabSelected(Tab* tab) {
    const int selected = IndexOf(tab);
    if (selected < 0) return;
    // Set before ResetTabs, which skips the selected tab: the new one is spared and the previous
    // one is deselected.
    selectedTab_ = tab;
    ResetTabs();
    tab->Select();
    for (size_t j = 0; j < pages_.size(); ++j) pages_[j]->SetActive(static_cast<int>(j) == selected);
}

void TabGroup::ResetTabs() {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        Tab* tab = tabs_[i];
        if (!tab || tab == selectedTab_) continue;
        tab->Deselect();
        if (i < pages_.size()) pages_[i]->SetActive(false);
    }
}

}  // namespace ps
