#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
} // namespace engine

namespace GameplayCore {

// Keeps the last moment of the battle around the player's shots, so the winning kill can be shown again.
// While a shot is in the air, the world pose of every shot and of every target near one is sampled on the
// game clock a few dozen times a second into a short ring; nothing is sampled while `isOn` says no, so a
// game without the strike camera pays nothing. What was drawn is remembered as meshes and materials, so
// the replay shows stand-ins and never moves a real (physical) object.
class StrikeRecorder : public engine::Component {
public:
    static constexpr float kHistorySeconds = 1.f;
    static constexpr float kSampleInterval = 1.f / 30.f;
    // Targets farther than this from every shot in the air are left out.
    static constexpr float kRadius = 90.f;
    static constexpr std::size_t kMaxTracks = 48;

    struct Pose {
        double time = 0.0;
        engine::Vec3 position{0.f};
        engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    // One drawn mesh of a recorded object, placed relative to the object's root.
    struct Piece {
        engine::MeshRef mesh;
        std::vector<std::shared_ptr<engine::Material>> materials;
        engine::Vec3 position{0.f};
        engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
        engine::Vec3 scale{1.f};
    };
    struct Track {
        engine::Ref<engine::GameObject> object;
        std::string name;
        bool isAmmo = false;
        std::vector<Piece> look;
        std::deque<Pose> poses;
    };

    // Asked before every sample; off clears what was kept.
    std::function<bool()> isOn;

    void Update() override;
    // Samples now, whatever the interval (the winning kill's own moment).
    void Sample();
    void Clear();

    const std::vector<Track>& Tracks() const { return _tracks; }
    // The span of game time the ring holds, or nothing when it is empty.
    std::optional<std::pair<double, double>> Span() const;
    // Where a track stood at `time`, between the samples around it; nothing outside its samples.
    static std::optional<Pose> PoseAt(const Track& track, double time);

private:
    Track* TrackOf(engine::GameObject& object, bool isAmmo);
    void Record(engine::GameObject& object, bool isAmmo, double now);

    std::vector<Track> _tracks;
    double _nextSample = 0.0;
};

} // namespace GameplayCore
