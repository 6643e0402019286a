#pragma once
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace Configs {
struct SubmarineSinkingConfig;
}

namespace GameplayCore {

// What a submarine's dive cycle moves and plays.
class SubmarineSinkingRefs : public engine::Component {
public:
    const Configs::SubmarineSinkingConfig* sinkingConfig = nullptr;
    engine::ParticleSystem* splashEffect = nullptr;
    engine::ParticleSystem* aboveWaterWavesEffect = nullptr;
    // The part that dives.
    engine::Transform* body = nullptr;
};

} // namespace GameplayCore
