#pragma once
#include "GameplayCore/SurfaceCore/SurfaceType.h"
#include "engine/core/Component.h"

namespace GameplayCore {

// What ground, water and hulls are made of, for the impact effect of a piece that lands on them.
class Surface : public engine::Component {
public:
    SurfaceType surfaceType = SurfaceType::Unknown;
};

} // namespace GameplayCore
