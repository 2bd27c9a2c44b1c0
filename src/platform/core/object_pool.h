#pragma once
// Reuses scene instances of prefabs. A despawned instance is deactivated and kept under a hidden
// root; spawning the same prefab id takes it back (re-parented, placed, activated, so OnEnable runs
// again) before building a new one. Spawning and despawning a reused instance does not allocate.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/prefab.h"

namespace ps {

class GameObject;
class Scene;
class Transform;

class ObjectPool {
  public:
    explicit ObjectPool(Scene& scene);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// An instance of `prefab` at the world position and rotation under `parent` (nullptr: a root).
    /// A prefab without an id is refused for pooling (error) and simply instantiated.
    GameObject& Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
    /// Deactivates the instance and keeps it for reuse. An object this pool did not spawn is
    /// destroyed instead (with a warning); despawning twice is ignored with a warning.
    void Despawn(GameObject& object);
    /// True for an instance of this pool that is out (spawned, not despawned).
    bool IsSpawned(const GameObject& object) const;
    /// Instances of the prefab id that are out.
    int SpawnedCount(std::string_view prefabId) const;
    /// Instances of the prefab id waiting for reuse.
    int AvailableCount(std::string_view prefabId) const;
    /// Builds instances ahead so that later spawns reuse them. The pool must not outlive its scene.
    void Prewarm(const Prefab& prefab, int count);

  private:
    friend class GameObject;
    struct Kind {
        std::string id;
        std::vector<GameObject*> available;
        int spawned = 0;
    };
    int KindIndex(std::string_view id, bool create);
    void Forget(GameObject& object);  // an instance is being destroyed
    GameObject& Root();

    Scene& scene_;
    std::vector<Kind> kinds_;
    ObjectRef root_;
    size_t instances_ = 0;  // instances ever made
    size_t rootRoom_ = 0;   // children the root has room for
};

}  // namespace ps
