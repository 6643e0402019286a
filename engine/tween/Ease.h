#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The easing curves a tween can follow: progress 0..1 in, eased progress out. Every ease maps 0 to 0
// and 1 to 1 exactly, so a tween always lands on its end value; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the Back eases swing past their ends (about 10%), the value animators have used for decades.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for `t` in 0..1 (values outside are clamped). `overshoot` shapes the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

// The ease's name as written here ("OutBack"); configuration files name eases this way.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
