#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent, with the
// ordered children of the object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p) { Assign(localPos, p); }
    Vector3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 e) { Assign(localEuler, e); }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 s) { Assign(localScl, s); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    // World rotation; exact for rotations about z (the 2D case), summed per axis otherwise.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    // Kept until this transform or one above it changes, so repeated reads cost nothing.
    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    void Translate(Vector3 d) { SetPosition(position() + d); }
    void Rotate(Vector3 eulerDelta) { Assign(localEuler, localEuler + eulerDelta); }

    Transform* parent() const { return parentTransform; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // Path of child names separated by "/", relative to this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& Children() const { return children; }
    // "root/child/grandchild"
    std::string Path() const;

private:
    friend class GameObject;
    friend class World;
    void Assign(Vector3& field, Vector3 value) {
        if (field == value) return;
        field = value;
        MarkMoved();
    }
    // This transform's and every descendant's cached matrices are stale. A stale
    // transform's descendants are all stale, so a subtree already marked stops the walk.
    void MarkMoved();
    mutable bool worldStale = true, inverseStale = true;
    mutable Matrix4 worldMatrix, inverseMatrix;
    int treeIndex = 0;  // depth-first position in the world, refreshed by World::TreeIndex
    Vector3 localPos{0, 0, 0};
    Vector3 localEuler{0, 0, 0};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
