#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh a MeshRenderer draws and a mesh collider wraps. The mesh is shared: changing it changes
// every filter that holds it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshRef mesh) : sharedMesh(std::move(mesh)) {}

    MeshRef sharedMesh;
};

} // namespace engine
