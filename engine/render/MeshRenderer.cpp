/*
 * Draws the mesh of a neighbouring MeshFilter with a list of material slots and registers with the
 * RenderSystem while enabled. Each slot has a flag saying whether this renderer owns its material.
 * Asking for a material to edit first replaces one not owned with a clone, so edits do not reach
 * others sharing it; assigning shared materials clears the flags.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _sharedMaterials = std::move(materials);
    _owned.assign(_sharedMaterials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_sharedMaterials.empty()) {
        _sharedMaterials.push_back(std::move(material));
        _owned.assign(1, false);
        return;
    }
    _sharedMaterials.front() = std::move(material);
    _owned.resize(_sharedMaterials.size(), false);
    // The flag must be cleared with the new material, or material() would hand out the shared one
    // for editing without cloning it.
    _owned.front() = false;
}

Material& MeshRenderer::material() {
    if (_sharedMaterials.empty() || !_sharedMaterials.front())
        SetSharedMaterial(std::make_shared<Material>());
    _owned.resize(_sharedMaterials.size(), false);
    // Cloning happens once per assignment; later calls return the same copy, so changes add up.
    if (!_owned.front()) {
        _sharedMaterials.front() = _sharedMaterials.front()->Clone();
        _owned.front() = true;
    }
    return *_sharedMaterials.front();
}

std::vector<Material*> MeshRenderer::materials() {
    _owned.resize(_sharedMaterials.size(), false);
    std::vector<Material*> out;
    for (size_t i = 0; i < _sharedMaterials.size(); ++i) {
        // An empty slot gets a default material, so the returned pointers are never null and match
        // the slots by index.
        if (!_sharedMaterials[i])
            _sharedMaterials[i] = std::make_shared<Material>();
        if (!_owned[i]) {
            _sharedMaterials[i] = _sharedMaterials[i]->Clone();
            _owned[i] = true;
        }
        out.push_back(_sharedMaterials[i].get());
    }
    return out;
}

const Mesh* MeshRenderer::GetMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
    const Mesh* mesh = GetMesh();
    const Transform& t = transform();
    // Without a mesh the result is a box of zero size at the object's position.
    if (!mesh)
        return Bounds(t.Position(), Vec3(0.f));
    const Bounds local = mesh->GetBounds();
    const Mat4 m = t.LocalToWorldMatrix();
    // The world box of a transformed box: centre moves, extents take the absolute matrix.
    const Vec3 centre = Vec3(m * Vec4(local.Center(), 1.f));
    // Absolute values stop terms of opposite sign cancelling. Extents (1, 1, 1) turned 45 degrees
    // about y become about 1.41 along x and z, and doubling gives the full size.
    const glm::mat3 a(glm::abs(glm::mat3(m)[0]), glm::abs(glm::mat3(m)[1]), glm::abs(glm::mat3(m)[2]));
    return Bounds(centre, 2.f * (a * local.Extents()));
}

void MeshRenderer::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
}

void MeshRenderer::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

} // namespace engine
