/*
 * Keeps the handlers in one vector in the order they were added. While the animator binds,
 * pullingFrom_ names the component being asked, and handlers added then are marked as pulled so
 * the next bind can remove them as a group.
 */
#include "platform/anim/animation_event_table.h"

#include <algorithm>

namespace ps {

// An empty handler is dropped, so Has never finds a name that has nothing to call. An explicit
// owner wins over pullingFrom_, but the entry still counts as pulled.
void AnimationEventTable::Add(std::string name, Handler handler, const Component* owner) {
    if (!handler) return;
    entries_.push_back(
        {std::move(name), std::move(handler), {}, owner ? owner : pullingFrom_, pullingFrom_ != nullptr});
}

void AnimationEventTable::Add(std::string name, TextHandler handler, const Component* owner) {
    if (!handler) return;
    entries_.push_back(
        {std::move(name), {}, std::move(handler), owner ? owner : pullingFrom_, pullingFrom_ != nullptr});
}

// A null owner matches the handlers that were added without one.
void AnimationEventTable::RemoveOwner(const Component* owner) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; }),
        entries_.end());
}

bool AnimationEventTable::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

void AnimationEventTable::RemovePulled() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.pulled; }),
                   entries_.end());
}

}  // namespace ps
