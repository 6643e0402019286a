#include "Helpers/ProceduralModels.h"

#include "GameplayCore/SurfaceCore/Surface.h"
#include "engine/core/GameObject.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace Helpers {

void ProceduralModels::BuildSea(engine::GameObject& root, float size) {
    root.AddComponent<engine::MeshFilter>(engine::Mesh::CreatePlane(engine::Vec2(size), 8, 8));
    // The sea's look is the "Sea" material of the content; its texture repeat depends on this sea's size.
    auto shared = engine::ModelLibrary::Of(root.engine()).FindMaterial("Sea");
    auto material =
        shared ? shared->Clone() : std::make_shared<engine::Material>("Sea", engine::SurfaceKind::Water);
    // One texture repeat every 40 metres, whatever the sea's size.
    material->mainTextureScale = engine::Vec2(size / 40.f);
    root.AddComponent<engine::MeshRenderer>(material);
    root.layer = engine::LayerTable::Water;
    auto* water = root.AddComponent<engine::BoxCollider>(engine::Vec3(size, kSeaDepth, size));
    water->SetCenter(engine::Vec3(0.f, -kSeaDepth * 0.5f, 0.f));
    root.AddComponent<GameplayCore::Surface>()->surfaceType = GameplayCore::SurfaceType::Water;
}

engine::Bounds ProceduralModels::SeaBounds(const engine::GameObject& sea) {
    const auto* water = sea.GetComponent<engine::BoxCollider>();
    return water ? water->GetBounds() : engine::Bounds();
}

} // namespace Helpers
