#include "Helpers/ProceduralModels.h"

#include "engine/core/GameObject.h"
#include "engine/model/ModelLibrary.h"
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
}

} // namespace Helpers
