#include "platform/core/transform.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace ps {

Transform::Transform(GameObject& owner) : owner_(owner) {}
Transform::~Transform() = default;

void Transform::Invalidate() {
    // A clean transform has clean ancestors, so a dirty one has dirty descendants: stop there.
    if (dirty_) return;
    dirty_ = true;
    for (auto& child : children_) child->transform_.Invalidate();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
    localPosition_ = p;
    localRotation_ = r;
    Invalidate();
}

const Affine& Transform::localToWorldMatrix() const {
    if (dirty_) {
        const Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // The recursion cleans the parent first, which keeps the rule that Invalidate relies
            // on. It also refreshes the parent's worldRotation_, so that field may be read
            // directly on the next line but not before this one.
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = parent_->worldRotation_ * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().t;
}

Quaternion Transform::rotation() const {
    // Called for its side effect of bringing worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    // The world rotation is parent * local, so the local one is the parent's inverse * world, in
    // that order.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(world),
                                    parent_->rotation().Inverse() * worldRotation);
    else
        SetLocalPositionAndRotation(world, worldRotation);
}

Vector3 Transform::lossyScale() const {
    const Affine& m = localToWorldMatrix();
    // Turning the matrix columns back by the world rotation leaves the scale on the diagonal.
    // Without rotation, a local scale of (2, 3, 4) under a parent scale of 2 gives (4, 6, 8). The
    // off-diagonal parts, which come from skew, are dropped.
    const Quaternion inv = worldRotation_.Inverse();
    const Vector3 cx = inv * Vector3{m.m[0][0], m.m[1][0], m.m[2][0]};
    const Vector3 cy = inv * Vector3{m.m[0][1], m.m[1][1], m.m[2][1]};
    const Vector3 cz = inv * Vector3{m.m[0][2], m.m[1][2], m.m[2][2]};
    return {cx.x, cy.y, cz.z};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform_;
}

std::vector<std::unique_ptr<GameObject>>& Transform::OwnerList() const {
    return parent_ ? parent_->children_ : owner_.scene_->roots_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so SetParent's check refuses self-parenting as well as
    // cycles.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->owner_.scene_ != owner_.scene_) {
        log::Error("Cannot parent \"" + owner_.name + "\" under \"" + parent->owner_.name +
                   "\" of another scene");
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        log::Error("Cannot parent \"" + owner_.name + "\" under its own descendant \"" + parent->owner_.name +
                   "\"");
        return;
    }
    Vector3 worldPos{}, worldScale{};
    Quaternion worldRot{};
    // World values must be read before the links change, while they still go through the old
    // parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }

    // Must come before parent_ is changed, as OwnerList follows it. The early return for an
    // unchanged parent ensures that `from` and `to` are different lists.
    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : owner_.scene_->roots_;
    to.push_back(std::move(self));
    parent_ = parent;

    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = parent->rotation().Inverse() * worldRot;
            const Vector3 parentScale = parent->lossyScale();
            // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2
            // becomes 3. A parent scale of almost zero gives 0 instead of an infinite value.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
            localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                           div(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    dirty_ = false;  // force the walk: the subtree's cached world values are all stale now
    Invalidate();
    // Comes last, because the callbacks it may run should find the links, local values and dirty
    // flags already settled.
    owner_.scene_->ApplyActivation(owner_);
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    const int from = GetSiblingIndex();
    // Out-of-range indices end up at the nearest end: with four siblings, -1 becomes 0 and 9
    // becomes 3.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto b = list.begin();
    // Rotating shifts the siblings in between by one and keeps their order. In [A, B, C, D],
    // moving A to 2 gives [B, C, A, D], and moving D to 1 gives [A, D, B, C].
    if (from < to)
        std::rotate(b + from, b + from + 1, b + to + 1);
    else
        std::rotate(b + to, b + from, b + from + 1);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(OwnerList().size()) - 1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view name) const {
    const Transform* at = this;
    while (true) {
        // Each turn takes one name off the path: "arm/hand" looks for "arm" here, then for "hand"
        // below it. The first child with a matching name is followed, and later siblings of the
        // same name are not tried.
        const size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name == part) {
                next = &child->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        at = next;
        name = name.substr(slash + 1);
    }
}

}  // namespace ps
