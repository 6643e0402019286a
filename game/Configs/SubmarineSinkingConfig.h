#pragma once
#include "engine/math/Math.h"

#include <string>

namespace Configs {

// A submarine's dive-and-surface cycle.
struct SubmarineSinkingConfig {
    std::string id;
    // Seconds, minimum and maximum.
    engine::Vec2 sinkDurationBounds{0.f};
    engine::Vec2 aboveWaterDurationBounds{0.f};
    // Metres the body goes down.
    float sinkAmount = 0.f;
    // Seconds of one dive or one rise.
    float changeStateDuration = 0.f;
};

template <class V> void Visit(V& v, SubmarineSinkingConfig& r) {
    v("id", r.id);
    v("sinkDurationBounds", r.sinkDurationBounds);
    v("aboveWaterDurationBounds", r.aboveWaterDurationBounds);
    v("sinkAmount", r.sinkAmount);
    v("changeStateDuration", r.changeStateDuration);
}

inline std::string AssetId(const SubmarineSinkingConfig& config) {
    return config.id;
}

} // namespace Configs
