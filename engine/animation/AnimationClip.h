#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Which property of a piece a channel drives. Rotations are keyed as Euler angles in degrees (the
// order of QuatFromEuler) and blended as rotations, so a key of 350 after 10 turns the short way only
// when the keys say so: keys are turned into rotations one by one.
enum class AnimationProperty { LocalPosition, LocalRotation, LocalScale };

const char* ToString(AnimationProperty property);

// One value of a channel at a time; `ease` shapes the way from the previous key to this one.
struct AnimationKey {
    float time = 0.f;
    Vec3 value{0.f};
    Ease ease = Ease::Linear;
};

// One property of one piece over time. `path` names the piece below the animated object ("Hull",
// "Hull/Bridge"); empty is the animated object itself.
struct AnimationChannel {
    std::string path;
    AnimationProperty property = AnimationProperty::LocalPosition;
    // In time order.
    std::vector<AnimationKey> keys;

    // The value at `time`: held before the first key and after the last.
    Vec3 SampleVector(float time) const;
    Quat SampleRotation(float time) const;
    // The same, with KeyRotations() worked out beforehand: a player sampling every frame turns the keys'
    // angles into rotations once, not twice a sample.
    Quat SampleRotation(float time, const std::vector<Quat>& keyRotations) const;
    // Each key's value as a rotation, in key order.
    std::vector<Quat> KeyRotations() const;
};

// A named moment of a clip: the animator raises it as it passes (a splash as the hull touches the sea).
struct AnimationEvent {
    float time = 0.f;
    std::string name;
};

// A clip: transform channels and events over `Length()` seconds. Looks are data, so clips usually
// come from files; a clip is checked as it is read (see Parse).
class AnimationClip {
public:
    std::string name;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;

    // The last key or event.
    float Length() const;

    // Sorts keys and events by time; false with the reason when a channel has no key or a time is
    // negative or not a number.
    bool Validate(std::string& error) const;
    void SortByTime();

    // A clip from JSON text:
    //   {"name": "Destroy", "channels": [{"path": "Hull", "property": "rotation",
    //     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 25], "ease": "InQuad"}]}],
    //    "events": [{"time": 2, "name": "Sunk"}]}
    // `property` is "position", "rotation" (Euler degrees) or "scale"; `ease` is an ease name (default
    // Linear). Null with the reason in `error`, naming `source` and the field, when the text is not a
    // clip.
    static std::optional<AnimationClip> Parse(const std::string& json, const std::string& source,
                                              std::string& error);
};

} // namespace engine
