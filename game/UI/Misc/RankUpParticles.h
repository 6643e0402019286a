#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace UI {

// A burst of sparks in the UI: each play throws `count` small pictures out from the object's centre,
// spinning and fading as they fly. The sparks are children of the object and go when they have faded.
class RankUpParticles : public engine::Component {
public:
    std::string sprite = "icon/star";
    int count = 14;
    float duration = 0.7f;
    // How far the sparks fly, in canvas units, between these bounds.
    engine::Vec2 distance{140.f, 260.f};
    engine::Vec2 size{26.f, 46.f};
    engine::Color color{1.f, 0.85f, 0.3f, 1.f};

    void Play();
    int Plays() const { return _plays; }

private:
    int _plays = 0;
};

} // namespace UI
