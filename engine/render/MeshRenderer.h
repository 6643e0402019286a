#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object, once per material in order (extra materials are
// extra passes over the whole mesh). Switching the component off hides it.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) {
        _sharedMaterials.push_back(std::move(material));
    }

    // Materials as assigned: possibly shared with other renderers.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material, made on first use, so a change (a hull's
    // "_BlendAmount" fade) shows on this renderer only. Creates a default material when there is none.
    Material& material();
    // Own copies of every material.
    std::vector<Material*> materials();
    bool HasOwnMaterial() const { return !_owned.empty() && _owned[0]; }

    // The mesh to draw: the sibling MeshFilter's, or null.
    const Mesh* GetMesh() const;
    // World-space box around the mesh.
    Bounds GetBounds() const;

    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    std::vector<bool> _owned; // per material: already this renderer's own copy
};

} // namespace engine
