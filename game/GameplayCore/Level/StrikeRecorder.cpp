/*
 * Keeps a rolling history of where flying shots and the targets near them stood. Update takes a
 * sample at intervals of game time while isOn allows it: Sample finds the objects, Record adds a
 * pose to the track that TrackOf finds or creates, and old poses are then trimmed. A replay reads
 * the recorded range from Span and asks PoseAt for a track's pose at a moment in it.
 */
#include "GameplayCore/Level/StrikeRecorder.h"

#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace GameplayCore {
namespace strike_recorder {

void CollectLook(engine::Transform& root, engine::Transform& node, std::vector<StrikeRecorder::Piece>& look) {
    if (!node.gameObject().ActiveSelf())
        return;
    auto* renderer = node.gameObject().GetComponent<engine::MeshRenderer>();
    auto* filter = node.gameObject().GetComponent<engine::MeshFilter>();
    if (renderer && renderer->Enabled() && filter && filter->sharedMesh) {
        const engine::Quat toRoot = glm::inverse(root.Rotation());
        look.push_back({filter->sharedMesh, renderer->SharedMaterials(),
                        toRoot * (node.Position() - root.Position()), toRoot * node.Rotation(),
                        node.LossyScale()});
    }
    for (engine::Transform* child : node.Children())
        CollectLook(root, *child, look);
}

} // namespace strike_recorder

void StrikeRecorder::Clear() {
    _tracks.clear();
}

void StrikeRecorder::Update() {
    const double now = engine().time().time;
    if (now < _nextSample)
        return;
    // Counted from now, so a long frame gives one sample and no burst to catch up.
    _nextSample = now + kSampleInterval;
    // An unset isOn counts as off. The history is dropped when the next sample falls due.
    if (!isOn || !isOn()) {
        Clear();
        return;
    }
    Sample();
}

void StrikeRecorder::Sample() {
    const double now = engine().time().time;
    std::vector<engine::Vec3> shots;
    for (BaseAmmo* ammo : engine().FindObjectsOfType<BaseAmmo>()) {
        if (ammo->WasExploded())
            continue;
        shots.push_back(ammo->transform().Position());
        Record(ammo->gameObject(), true, now);
    }
    if (!shots.empty()) {
        for (DestroyableObject* target : engine().FindObjectsOfType<DestroyableObject>()) {
            const engine::Vec3 at = target->transform().Position();
            const bool near = std::any_of(shots.begin(), shots.end(), [&](const engine::Vec3& shot) {
                return glm::distance(shot, at) < kRadius;
            });
            if (near)
                Record(target->gameObject(), false, now);
        }
    }
    // The ring: poses older than the history go, and so do tracks left with none.
    for (Track& track : _tracks)
        while (!track.poses.empty() && track.poses.front().time < now - kHistorySeconds)
            track.poses.pop_front();
    // A destroyed object's track stays until its last pose is too old, so it can still be
    // replayed.
    std::erase_if(_tracks, [](const Track& track) { return track.poses.empty(); });
}

void StrikeRecorder::Record(engine::GameObject& object, bool isAmmo, double now) {
    Track* track = TrackOf(object, isAmmo);
    if (!track)
        return;
    // A repeated time overwrites the last pose, which keeps times strictly rising for the search
    // in PoseAt.
    if (!track->poses.empty() && track->poses.back().time >= now)
        track->poses.back() = {now, object.transform().Position(), object.transform().Rotation()};
    else
        track->poses.push_back({now, object.transform().Position(), object.transform().Rotation()});
}

StrikeRecorder::Track* StrikeRecorder::TrackOf(engine::GameObject& object, bool isAmmo) {
    for (Track& track : _tracks)
        if (track.object.Get() == &object)
            return &track;
    if (_tracks.size() >= kMaxTracks)
        return nullptr;
    Track track;
    track.object = engine::Ref<engine::GameObject>(&object);
    track.name = object.name;
    track.isAmmo = isAmmo;
    // The look is taken once, when the track starts; an object with nothing visible gets no track
    // and is tried again next sample.
    strike_recorder::CollectLook(object.transform(), object.transform(), track.look);
    if (track.look.empty())
        return nullptr;
    _tracks.push_back(std::move(track));
    // Valid only until _tracks next changes.
    return &_tracks.back();
}

std::optional<std::pair<double, double>> StrikeRecorder::Span() const {
    std::optional<std::pair<double, double>> span;
    for (const Track& track : _tracks) {
        if (track.poses.empty())
            continue;
        const double from = track.poses.front().time;
        const double to = track.poses.back().time;
        // Tracks covering 10 to 11 and 10.5 to 12 give 10 to 12.
        span =
            span ? std::pair{std::min(span->first, from), std::max(span->second, to)} : std::pair{from, to};
    }
    return span;
}

std::optional<StrikeRecorder::Pose> StrikeRecorder::PoseAt(const Track& track, double time) {
    const auto& poses = track.poses;
    if (poses.empty() || time < poses.front().time || time > poses.back().time)
        return std::nullopt;
    auto after = std::lower_bound(poses.begin(), poses.end(), time,
                                  [](const Pose& pose, double t) { return pose.time < t; });
    // Only a time equal to the first pose's lands here; past this point a pose before it exists.
    if (after == poses.begin())
        return *after;
    const Pose& b = *after;
    const Pose& a = *(after - 1);
    // Poses at 2.0 and 2.5 asked for 2.25 give k = 0.5, halfway between them.
    const float k = static_cast<float>((time - a.time) / std::max(b.time - a.time, 1e-9));
    return Pose{time, glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k)};
}

} // namespace GameplayCore
