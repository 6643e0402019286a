#pragma once
#include "engine/core/Component.h"

namespace GameplayCore {

// The hull's "Destroy" animation: the wreck lists to one side, settles by the stern and goes under.
class HullDestroyAnimation : public engine::Component {
public:
    // Metres the hull goes down, degrees it lists and tips, seconds it takes.
    float sinkDepth = 6.f;
    float listAngle = 18.f;
    float trimAngle = 7.f;
    float duration = 9.f;

    void SetTrigger(const char* trigger);
    bool Played() const { return _played; }

private:
    bool _played = false;
};

} // namespace GameplayCore
