#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. The parent's transform owns
// the children's GameObjects; root objects are owned by the Scene. World values are cached and only
// recomputed after a change above or at this transform. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/affine.h"

namespace ps {

class GameObject;
class Scene;

class Transform {
  public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    /// Sets position, rotation and scale at once (one invalidation).
    void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 world, Quaternion worldRotation);
    /// World scale, approximate when a skewed parent chain cannot be expressed as a scale.
    Vector3 lossyScale() const;
    /// World axes of this transform (unit length).
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    /// Moves by `delta` in world space.
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // Conversions.
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    /// Rotation only (length kept).
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
    const Affine& localToWorldMatrix() const;
    Affine worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Makes room for `count` children, so parenting that many under it does not allocate.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    /// Child `index` in sibling order, or nullptr when out of range.
    Transform* GetChild(int index) const;
    /// Re-parents (nullptr: to the scene root). With worldPositionStays the world position, rotation
    /// and (approximately) scale are kept, else the local values are. Parenting under itself or one
    /// of its descendants, or across scenes, is refused with an error. May run OnEnable/OnDisable.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    /// Moves among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Direct child by name; "a/b" walks down by names. nullptr when there is none.
    Transform* Find(std::string_view name) const;
    /// True when `ancestor` is this transform or above it.
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class Scene;
    friend class GameObject;

    void Invalidate();
    /// Where this object's owning pointer lives (parent's children or the scene's roots).
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();
    mutable Affine world_;
    mutable Quaternion worldRotation_{};
    mutable bool dirty_ = true;
};

}  // namespace ps
