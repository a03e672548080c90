/*
 * Keeps placement as local position, rotation and scale, and works out world values on request by
 * walking up the parents, with nothing cached. World setters go the other way and store the local
 * value that gives the requested result. The hierarchy itself lives in the game objects:
 * reparenting and reordering here move owning pointers between their child lists or the scene's
 * roots.
 */
#include "engine/scene/Transform.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Divides axis by axis and gives 0 where the divisor is 0, so a flattened axis yields no infinity
// or NaN: (6, 5, 2) by (2, 0, 4) is (3, 0, 0.5).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// Scales, rotates, then shifts, and hands the result to the parent. With position (1, 0, 0), scale
// 2 and no rotation or parent, (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: (7, 0, 0) in that example gives (7 -
// 1) / 2 = 3 on x. An axis with zero scale cannot be recovered and reads 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it is an approximation.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(Quaternion worldRotation) {
    const Transform* parent = Parent();
    // World rotation is parent times local, hence the parent's inverse on the left. Normalizing
    // keeps rounding errors from building up over repeated calls.
    _localRotation = Quaternion::Normalize(
        parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 forward = target - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

// Counts the transform as its own child, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    if (parent == Parent()) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw std::logic_error("Cannot put \"" + self.Path() + "\" under \"" +
                               parent->GetGameObject().Path() +
                               "\": an object cannot be a child of itself or of its descendant.");
    }
    // Read before detaching, since these values depend on the old parent chain.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned = self.Detach();
    if (parent != nullptr) {
        GameObject& newParent = parent->GetGameObject();
        self._parent = &newParent;
        newParent._children.push_back(std::move(owned));
        self.MoveToScene(newParent.GetScene());
    } else {
        self._parent = nullptr;
        self._scene->_roots.push_back(std::move(owned));
    }
    // Local values are recomputed against the new parent: world scale 2 under a parent of scale 4
    // becomes local 0.5. Without the flag they stay, and the object may jump in the world.
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        _localScale = parent != nullptr ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    // Comes last so that callbacks it sets off see the final parent and placement.
    self.RefreshActiveInHierarchy();
}

int Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform& Transform::GetChild(int index) const {
    const GameObject& self = GetGameObject();
    if (index < 0 || index >= self.ChildCount()) {
        throw std::out_of_range("\"" + self.Path() + "\" has no child at index " + std::to_string(index));
    }
    return self.Child(index).GetTransform();
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = GetGameObject();
    const auto& siblings = self.SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = GetGameObject();
    auto& siblings = self.SiblingList();
    const int from = GetSiblingIndex();
    // The target is the index after the move. Moving A from 0 to 2 in [A, B, C, D] leaves [B, C,
    // D] after the erase and [B, C, A, D] after the insert.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetGameObject().SiblingList().size()) - 1); }

// Follows a path such as "Arm/Hand" one name at a time, taking the first child that matches,
// inactive or not. It does not back up: if the first "Arm" has no "Hand", the result is null even
// when a second "Arm" has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject& object = current->GetGameObject();
        const Transform* next = nullptr;
        for (int i = 0; i < object.ChildCount() && next == nullptr; ++i) {
            if (object.Child(i).Name() == name) {
                next = &object.Child(i).GetTransform();
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
