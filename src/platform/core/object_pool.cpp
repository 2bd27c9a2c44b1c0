#include "platform/core/object_pool.h"

#include <algorithm>
#include <functional>

#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

ObjectPool::ObjectPool(Scene& scene) : scene_(scene) {}

// Walks the scene's object tree, so the scene must still be alive here.
ObjectPool::~ObjectPool() {
    // Unhook every instance still alive so none reports back to a dead pool.
    std::function<void(GameObject&)> unhook = [&](GameObject& o) {
        if (o.pool_ == this) o.pool_ = nullptr;
        for (int i = 0; i < o.transform().childCount(); ++i) unhook(o.transform().GetChild(i)->gameObject());
    };
    for (auto& root : scene_.roots_) unhook(*root);
}

GameObject& ObjectPool::Root() {
    // The reference is weak, so a root that was destroyed is simply made again.
    if (GameObject* root = root_.Get()) return *root;
    GameObject& root = scene_.CreateHiddenRoot("[Pool]");
    root_ = root.Ref();
    return root;
}

// Kinds are only ever appended, so an index stored in an object's poolPrefab_ stays valid for the
// pool's lifetime.
int ObjectPool::KindIndex(std::string_view id, bool create) {
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].id == id) return static_cast<int>(i);
    if (!create) return -1;
    kinds_.push_back(Kind{std::string(id), {}, 0});
    return static_cast<int>(kinds_.size()) - 1;
}

GameObject& ObjectPool::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    if (prefab.id.empty()) {
        log::Error("A prefab without an id cannot be pooled; a new instance is built and not kept");
        return scene_.Instantiate(prefab, position, rotation, parent);
    }
    const int k = KindIndex(prefab.id, true);
    Kind& kind = kinds_[static_cast<size_t>(k)];
    while (!kind.available.empty()) {
        GameObject* object = kind.available.back();
        kind.available.pop_back();
        if (object->isDestroyQueued()) continue;  // going away at the end of the frame
        object->pooledSpawned_ = true;
        ++kind.spawned;
        // Parent first, then world placement, then activation, so OnEnable already sees the final
        // position.
        object->transform().SetParent(parent, false);
        object->transform().SetPositionAndRotation(position, rotation);
        object->SetActive(true);
        return *object;
    }
    GameObject& object = scene_.Instantiate(prefab, position, rotation, parent);
    object.pool_ = this;
    object.poolPrefab_ = k;
    object.pooledSpawned_ = true;
    // Looked up again by index: building the instance may spawn other prefabs, which can grow
    // kinds_ and leave `kind` dangling.
    Kind& grown = kinds_[static_cast<size_t>(k)];
    ++grown.spawned;
    // Room for every instance at once, in its kind's list and under the pool's root, so a despawn
    // never allocates.
    const size_t instances = static_cast<size_t>(grown.spawned) + grown.available.size();
    // Doubling keeps regrowth rare: with capacity 2 and a third instance, max(3, 4) reserves 4.
    if (grown.available.capacity() < instances)
        grown.available.reserve(std::max(instances, 2 * grown.available.capacity()));
    // Room goes 1, 2, 4, 8 as instances are made, so the fifth instance raises it from 4 to 8.
    if (++instances_ > rootRoom_) {
        rootRoom_ = std::max(instances_, 2 * rootRoom_);
        Root().transform().ReserveChildren(rootRoom_);
    }
    return object;
}

void ObjectPool::Despawn(GameObject& object) {
    if (object.pool_ != this) {
        log::Warning("\"" + object.name + "\" was not spawned by the pool; it is destroyed instead");
        scene_.Destroy(object);
        return;
    }
    if (!object.pooledSpawned_) {
        log::Warning("\"" + object.name + "\" is already back in the pool");
        return;
    }
    Kind& kind = kinds_[static_cast<size_t>(object.poolPrefab_)];
    // Cleared before deactivation, so a second Despawn made while SetActive runs gets the warning
    // instead of listing the object twice.
    object.pooledSpawned_ = false;
    --kind.spawned;
    object.SetActive(false);
    object.transform().SetParent(&Root().transform(), false);
    kind.available.push_back(&object);
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    return object.pool_ == this && object.pooledSpawned_;
}

int ObjectPool::SpawnedCount(std::string_view prefabId) const {
    const int k = const_cast<ObjectPool*>(this)->KindIndex(prefabId, false);
    return k < 0 ? 0 : kinds_[static_cast<size_t>(k)].spawned;
}

int ObjectPool::AvailableCount(std::string_view prefabId) const {
    const int k = const_cast<ObjectPool*>(this)->KindIndex(prefabId, false);
    return k < 0 ? 0 : static_cast<int>(kinds_[static_cast<size_t>(k)].available.size());
}

void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    std::vector<GameObject*> made;
    made.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) made.push_back(&Spawn(prefab, {}, {}, nullptr));
    for (GameObject* o : made) Despawn(*o);
}

void ObjectPool::Forget(GameObject& object) {
    if (object.poolPrefab_ < 0 || static_cast<size_t>(object.poolPrefab_) >= kinds_.size()) return;
    Kind& kind = kinds_[static_cast<size_t>(object.poolPrefab_)];
    if (object.pooledSpawned_) {
        --kind.spawned;
    } else {
        auto& a = kind.available;
        // A pointer left here would be handed out by a later Spawn after its object is gone. One
        // that Spawn already dropped as queued for destruction is not found, and nothing changes.
        a.erase(std::remove(a.begin(), a.end(), &object), a.end());
    }
    object.pool_ = nullptr;
}

}  // namespace ps
