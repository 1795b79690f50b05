#pragma once
// Hands a mesh built in code to the object's mesh filter, adding one when the object
// has none: each build replaces the mesh the filter held.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

inline engine::MeshFilter& HandToMeshHolder(engine::Component& owner, std::shared_ptr<engine::Mesh> mesh) {
    engine::MeshFilter* filter = owner.GetComponent<engine::MeshFilter>();
    if (!filter) filter = owner.gameObject()->AddComponent<engine::MeshFilter>();
    filter->mesh = std::move(mesh);
    return *filter;
}
