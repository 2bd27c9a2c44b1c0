#include "platform/core/game_object.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/object_pool.h"
#include "platform/core/object_registry.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

namespace detail {
SlotMap<GameObject*, GameObject>& ObjectRegistry() {
    static SlotMap<GameObject*, GameObject> registry;
    return registry;
}
}  // namespace detail

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)),
      scene_(&scene),
      transform_(*this),
      handle_(detail::ObjectRegistry().Insert(this)) {}

GameObject::~GameObject() {
    // Weak references stop resolving before the component destructors run.
    detail::ObjectRegistry().Remove(handle_);
    if (pool_) pool_->Forget(*this);
    components_.clear();
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    scene_->ApplyActivation(*this);
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        log::Error("Layer " + std::to_string(value) + " of \"" + name + "\" is outside 0..31");
        return;
    }
    layer_ = value;
}

bool GameObject::isDestroyQueued() const {
    // Walks up to the root, since queuing an ancestor marks only that ancestor's own flag.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().destroyQueued_) return true;
    return false;
}

Container& GameObject::EngineContainer() const {
    return scene_->engine().container();
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Hooks hooks) {
    component->owner_ = this;
    component->wantsUpdate_ = hooks.update;
    component->wantsLateUpdate_ = hooks.lateUpdate;
    components_.push_back(std::move(component));
    // Refers to the component itself, not the vector slot, so it survives Awake adding more
    // components.
    Component& c = *components_.back();
    c.SyncLifecycle();
    return c;
}

void GameObject::RefreshHierarchyActive() {
    const Transform* parent = transform_.parent();
    // Children read this cached flag, so it must be set before the recursion; building or dying
    // switches off the whole subtree.
    activeInHierarchy_ =
        active_ && !building_ && !dying_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (auto& child : transform_.children_) child->RefreshHierarchyActive();
}

}  // namespace ps
