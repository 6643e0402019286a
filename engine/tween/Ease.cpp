/*
 * Turns a tween's progress into eased progress by closed formulas, and translates eases to and
 * from their names. EaseValue settles both ends first and then evaluates one formula per ease, so
 * the formulas see only t strictly between 0 and 1; the bounce cases share one helper. EaseName
 * and EaseFromName search the same table, which keeps the two directions in step. Nothing here
 * holds state that changes, so the order of calls does not matter.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of one steepness, n = d * d, so the first reaches 1 exactly at t = 1/d. Each
// later one is centred on its own dip and lifted to meet its neighbours at 1: the second reaches
// 0.5/d to either side, where 7.5625 * (0.5/2.75)^2 = 0.25, hence the 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The size is written out, so a new ease needs both a row and a higher count; a count above the
// rows would leave entries with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

// The lower test is negated so that NaN, which fails any ordered comparison, also gives 0 instead
// of running through a formula.
float EaseValue(Ease ease, float t, float overshoot) {
    // The ends are pinned so that rounding in a formula can never leave a tween a hair off its target.
    if (!(t > 0.f))
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::InOutQuad:
        // The in-out powers join two half-size curves at 0.5, the second being the first turned
        // about the middle: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) * 0.5f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) * 0.5f;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1.f - std::pow(1.f - t, 5.f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) * 0.5f;
    case Ease::InExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) * 0.5f
                        : (2.f - std::pow(2.f, -20.f * t + 10.f)) * 0.5f;
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                        : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) * 0.5f;
    case Ease::InElastic: {
        // One swing of the sine takes 0.3 of the progress. The 10.75 sets the phase so that at t =
        // 1 the sine is -1 and the result meets 1.
        constexpr float c = 2.f * kPi / 3.f;
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2.f * kPi / 3.f;
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2.f * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f
                        : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f + 1.f;
    }
    case Ease::InBack:
        // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default, with its
        // lowest point near -0.1 at t = 0.42. An overshoot of 0 leaves plain InCubic.
        return (overshoot + 1.f) * t * t * t - overshoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.f;
        return 1.f + (overshoot + 1.f) * u * u * u + overshoot * u * u;
    }
    case Ease::InOutBack: {
        // The in-out form uses a larger constant so each half swings as far as the one-sided eases.
        const float s = overshoot * 1.525f;
        if (t < 0.5f)
            return (std::pow(2.f * t, 2.f) * ((s + 1.f) * 2.f * t - s)) * 0.5f;
        const float u = 2.f * t - 2.f;
        return (u * u * ((s + 1.f) * u + s) + 2.f) * 0.5f;
    }
    case Ease::InBounce:
        // Played backwards and upside down, so the small bounces come first and the large one
        // last.
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached only by a value that is not one of the enumerators, such as a cast integer; it plays
    // as Linear, matching the fallback of EaseName.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease)
            return name;
    return "Linear";
}

// The match is exact, case included, so "outback" gives nullopt and the caller decides what to do
// about it.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames)
        if (n == name)
            return e;
    return std::nullopt;
}

} // namespace engine
