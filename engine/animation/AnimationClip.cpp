/*
 * Loads keyframe clips from JSON and samples their channels at a given time. Parse checks every
 * value, names the exact spot of the first problem and sorts keys and events before it hands the
 * clip over. The samplers depend on that order: they use Locate to find the two keys around a time
 * and blend between them. A clip built or edited in code therefore needs SortByTime before it is
 * sampled, and Validate can check its times and names.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/json/Parse.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The pair of keys around `time` (by index) and how far between them it lies (eased by the later key).
struct Span {
    size_t from;
    size_t to;
    float t;
};

// Needs at least one key, sorted by time; the callers handle an empty list first. With linear
// easing, keys at 0, 1 and 3 seconds and time 1.5 give from 1, to 2 and t = (1.5 - 1) / 2 = 0.25.
Span Locate(const std::vector<AnimationKey>& keys, float time) {
    // Outside the keyed range both indices name the same end key, so the channel holds its first
    // or last value.
    if (time <= keys.front().time)
        return {0, 0, 0.f};
    if (time >= keys.back().time)
        return {keys.size() - 1, keys.size() - 1, 0.f};
    // Finds the first key strictly later than `time`. The two returns above ensure that it exists
    // and is not the first, so `to - 1` is valid. Where several keys share a time, the last of
    // them becomes the start, which makes the value jump there.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const size_t to = static_cast<size_t>(next - keys.begin());
    const AnimationKey& toKey = keys[to];
    const AnimationKey& fromKey = keys[to - 1];
    const float span = toKey.time - fromKey.time;
    const float raw = span > 0.f ? (time - fromKey.time) / span : 1.f;
    return {to - 1, to, EaseValue(toKey.ease, raw)};
}

// On failure `out` may already hold the components read before the bad one, so callers must
// discard it.
bool ReadVec3(const rapidjson::Value& v, Vec3& out) {
    if (!v.IsArray() || v.Size() != 3)
        return false;
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        if (!v[i].IsNumber())
            return false;
        out[static_cast<int>(i)] = v[i].GetFloat();
    }
    return true;
}

bool ReadTime(const rapidjson::Value& object, float& out) {
    auto it = object.FindMember("time");
    if (it == object.MemberEnd() || !it->value.IsNumber())
        return false;
    out = it->value.GetFloat();
    // The finite check also rejects numbers too large for a float, which would otherwise break
    // sorting and interpolation as infinity.
    return std::isfinite(out) && out >= 0.f;
}

} // namespace

const char* ToString(AnimationProperty property) {
    switch (property) {
    case AnimationProperty::LocalPosition:
        return "position";
    case AnimationProperty::LocalRotation:
        return "rotation";
    case AnimationProperty::LocalScale:
        return "scale";
    }
    return "?";
}

Vec3 AnimationChannel::SampleVector(float time) const {
    if (keys.empty())
        return Vec3(0.f);
    const Span s = Locate(keys, time);
    // glm::mix does not clamp, so an eased t outside 0 to 1 would carry the value past the keys.
    return glm::mix(keys[s.from].value, keys[s.to].value, s.t);
}

// Keys hold Euler angles, but the blend runs on quaternions. glm::slerp takes the shorter way
// round, so two keys three quarters of a turn apart rotate a quarter turn the other way, and keys
// a full turn apart show no motion. Longer turns need keys in between.
Quat AnimationChannel::SampleRotation(float time) const {
    if (keys.empty())
        return QuatIdentity();
    const Span s = Locate(keys, time);
    return glm::normalize(
        glm::slerp(QuatFromEuler(keys[s.from].value), QuatFromEuler(keys[s.to].value), s.t));
}

// Saves converting the Euler angles on each sample by using the list from KeyRotations. Only the
// sizes are compared: a different count falls back to the converting overload, but after a key's
// value or order changes the caller must build the list again.
Quat AnimationChannel::SampleRotation(float time, const std::vector<Quat>& keyRotations) const {
    if (keys.empty() || keyRotations.size() != keys.size())
        return SampleRotation(time);
    const Span s = Locate(keys, time);
    return glm::normalize(glm::slerp(keyRotations[s.from], keyRotations[s.to], s.t));
}

// Entry i belongs to keys[i], which lets the cached SampleRotation use Locate's indices on this
// list directly.
std::vector<Quat> AnimationChannel::KeyRotations() const {
    std::vector<Quat> rotations;
    rotations.reserve(keys.size());
    for (const AnimationKey& k : keys)
        rotations.push_back(QuatFromEuler(k.value));
    return rotations;
}

// The latest time of any key or event, found without relying on sorted order. Keys ending at 2
// seconds and an event at 2.5 give 2.5; a clip with neither gives 0.
float AnimationClip::Length() const {
    float length = 0.f;
    for (const AnimationChannel& c : channels)
        for (const AnimationKey& k : c.keys)
            length = std::max(length, k.time);
    for (const AnimationEvent& e : events)
        length = std::max(length, e.time);
    return length;
}

// A stable sort keeps keys or events with equal times in their existing order, which matters
// because that order decides the value on each side of a jump.
void AnimationClip::SortByTime() {
    for (AnimationChannel& c : channels)
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Stops at the first problem and leaves `error` untouched on success. It checks neither the order
// of the keys nor their values, and a clip without channels passes.
bool AnimationClip::Validate(std::string& error) const {
    auto bad = [](float t) { return !std::isfinite(t) || t < 0.f; };
    for (size_t i = 0; i < channels.size(); ++i) {
        const AnimationChannel& c = channels[i];
        const std::string where = "clip '" + name + "' channel " + std::to_string(i) + " ('" + c.path + "')";
        if (c.keys.empty()) {
            error = where + " has no keys";
            return false;
        }
        for (const AnimationKey& k : c.keys)
            if (bad(k.time)) {
                error = where + " has a key time that is negative or not a number";
                return false;
            }
    }
    for (const AnimationEvent& e : events)
        if (bad(e.time) || e.name.empty()) {
            error = "clip '" + name + "' has an event without a name or with a bad time";
            return false;
        }
    return true;
}

std::optional<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    json::Document doc;
    std::string parseError;
    if (!json::Parse(text, doc, {json::ContentLimits, true}, parseError)) {
        error = source + ": " + parseError;
        return std::nullopt;
    }
    // Returning std::nullopt from here lets each check below set the message and leave Parse in
    // one statement. The result reads like "source: channels[0].keys[2].time must be ...".
    auto fail = [&](const std::string& field, const std::string& what) {
        error = source + ": " + field + " " + what;
        return std::nullopt;
    };
    if (!doc.IsObject())
        return fail("the clip", "must be an object");
    AnimationClip clip;
    if (auto it = doc.FindMember("name"); it != doc.MemberEnd()) {
        if (!it->value.IsString())
            return fail("name", "must be a string");
        clip.name = it->value.GetString();
    }
    if (auto it = doc.FindMember("channels"); it != doc.MemberEnd()) {
        if (!it->value.IsArray())
            return fail("channels", "must be a list");
        for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
            const std::string at = "channels[" + std::to_string(i) + "]";
            const rapidjson::Value& c = it->value[i];
            if (!c.IsObject())
                return fail(at, "must be an object");
            AnimationChannel channel;
            if (auto p = c.FindMember("path"); p != c.MemberEnd()) {
                if (!p->value.IsString())
                    return fail(at + ".path", "must be a string");
                channel.path = p->value.GetString();
            }
            auto property = c.FindMember("property");
            // A missing or non-string property becomes an empty name, which matches none of the
            // three below and ends in the same error as an unknown one.
            const std::string name = property != c.MemberEnd() && property->value.IsString()
                                         ? property->value.GetString()
                                         : std::string();
            if (name == "position")
                channel.property = AnimationProperty::LocalPosition;
            else if (name == "rotation")
                channel.property = AnimationProperty::LocalRotation;
            else if (name == "scale")
                channel.property = AnimationProperty::LocalScale;
            else
                return fail(at + ".property", "must be \"position\", \"rotation\" or \"scale\"");
            auto keys = c.FindMember("keys");
            // An empty list is refused here, in line with Validate, since a channel without keys
            // would sample as zero or the identity rotation.
            if (keys == c.MemberEnd() || !keys->value.IsArray() || keys->value.Empty())
                return fail(at + ".keys", "must be a list of at least one key");
            for (rapidjson::SizeType k = 0; k < keys->value.Size(); ++k) {
                const std::string keyAt = at + ".keys[" + std::to_string(k) + "]";
                const rapidjson::Value& key = keys->value[k];
                AnimationKey out;
                if (!key.IsObject() || !ReadTime(key, out.time))
                    return fail(keyAt + ".time", "must be a number of seconds, 0 or more");
                auto value = key.FindMember("value");
                if (value == key.MemberEnd() || !ReadVec3(value->value, out.value))
                    return fail(keyAt + ".value", "must be a list of three numbers");
                if (auto e = key.FindMember("ease"); e != key.MemberEnd()) {
                    // A value that is not a string and a name EaseFromName does not know both end
                    // up as nullopt and share one error. Without "ease" the key keeps its default.
                    // The ease shapes the stretch leading up to this key, so the first key's has
                    // no effect.
                    const auto ease = e->value.IsString() ? EaseFromName(e->value.GetString()) : std::nullopt;
                    if (!ease)
                        return fail(keyAt + ".ease", "is not an ease name");
                    out.ease = *ease;
                }
                channel.keys.push_back(out);
            }
            clip.channels.push_back(std::move(channel));
        }
    }
    if (auto it = doc.FindMember("events"); it != doc.MemberEnd()) {
        if (!it->value.IsArray())
            return fail("events", "must be a list");
        for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
            const std::string at = "events[" + std::to_string(i) + "]";
            const rapidjson::Value& e = it->value[i];
            AnimationEvent event;
            if (!e.IsObject() || !ReadTime(e, event.time))
                return fail(at + ".time", "must be a number of seconds, 0 or more");
            auto name = e.FindMember("name");
            if (name == e.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0)
                return fail(at + ".name", "must be a text");
            event.name = name->value.GetString();
            clip.events.push_back(std::move(event));
        }
    }
    // The file may list keys and events in any order; sorting here gives Locate the order its
    // binary search needs.
    clip.SortByTime();
    return clip;
}

} // namespace engine
