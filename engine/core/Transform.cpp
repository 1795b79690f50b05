/*
 * Keeps the parent and child links of the object tree and converts between local and world
 * placement. The local position, angles and scale are what is stored; the world matrix and its
 * inverse are computed on demand and cached until MarkMoved outdates them. SetParent ties it
 * together: it relinks the transform, reports the change to the world and to the active-state
 * cache, and can restore the world placement. Objects without a parent are listed by their world
 * instead.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldStale) {
        Matrix4 local = Matrix4::TRS(localPos, localEuler, localScl);
        worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        worldStale = false;
    }
    return worldMatrix;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    if (inverseStale) {
        inverseMatrix = localToWorldMatrix().Inverse();
        inverseStale = false;
    }
    return inverseMatrix;
}

// A stale transform has only stale descendants, because computing a child's matrix brings its
// parent up to date first. That is why the walk can stop at one already stale, and repeated moves
// between two reads cost little. Clearing worldStale without refreshing the parent would break
// this.
void Transform::MarkMoved() {
    if (worldStale) return;
    worldStale = inverseStale = true;
    for (Transform* child : children) child->MarkMoved();
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 p) { Assign(localPos, parentTransform ? parentTransform->InverseTransformPoint(p) : p); }

// World angles are the sum of the local ones up the chain: a child at 15 under a parent at 30
// reads 45. SetEulerAngles subtracts the same parent sum, so the two agree.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler;
    for (Transform* t = parentTransform; t; t = t->parentTransform) e += t->localEuler;
    return e;
}

void Transform::SetEulerAngles(Vector3 e) {
    Vector3 parentEuler = parentTransform ? parentTransform->eulerAngles() : Vector3{};
    Assign(localEuler, e - parentEuler);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScl;
    for (Transform* t = parentTransform; t; t = t->parentTransform) s = Vector3::Scale(s, t->localScl);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // World placement and active state must be read before the link changes, as all of them depend
    // on the old parent chain.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    World* world = gameObject()->world();
    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (world) {
        world->RemoveRoot(gameObject());
    }
    parentTransform = newParent;
    // Must come after the new parent is set and before the active state is read again below, or
    // that read would return the answer kept for the old parent.
    GameObject::HierarchyChanged();
    MarkMoved();
    if (world) world->MarkStructureChanged();
    if (newParent) {
        newParent->children.push_back(this);
    } else if (world) {
        world->AddRoot(gameObject());
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides out the parent's scale: a world scale of 6 under a parent of 2 gives a local 3.
        // On an axis where the parent's scale is 0 the world value is taken as it is, which avoids
        // dividing by zero.
        Assign(localScl, {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    bool nowActive = gameObject()->activeInHierarchy();
    if (wasActive != nowActive) gameObject()->PropagateActivation(nowActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index];
}

// Descends one name per step, taking the first child that matches and never going back to try a
// sibling of the same name. Inactive children are found too, so callers that need an active object
// test that themselves.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : current->children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = parentTransform ? &parentTransform->children : nullptr;
    if (!list) {
        World* w = gameObject()->world();
        if (!w) return 0;
        auto& roots = w->Roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

// The index counts positions after this transform is taken out: in A, B, C, moving A to 1 gives B,
// A, C. Does nothing on a root.
void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (World* w = gameObject()->world()) w->MarkStructureChanged();
}

// The huge index is clamped to the end of the sibling list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (Transform* t = parentTransform; t; t = t->parentTransform) p = t->gameObject()->name() + "/" + p;
    return p;
}

}  // namespace engine
