#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Audio/SoundType.h"
#include "engine/events/Event.h"

#include <map>
#include <string>

namespace MyServices {

// The player's comfort and accessibility choices. They live in the stored settings (beside the ads'
// played time), never in the save file: a save moved to another device keeps its progress, not the
// last owner's hands or eyes. A key that was never set reads as its default, and every default is the
// game as it always played; setting a value back to its default removes the key, so the stored
// settings hold only what the player changed.
class PlayerSettingsService : public Infrastructure::Service {
public:
    // A drag cut short by the end of the session still keeps its value.
    ~PlayerSettingsService() override { StoreUnsaved(); }

    static constexpr const char* AimSensitivityKey = "aimSensitivity";
    static constexpr const char* LeftHandedKey = "leftHanded";
    static constexpr const char* ReduceFlashesKey = "reduceFlashes";
    static constexpr const char* SoundVolumeKey = "soundVolume";
    static constexpr const char* MusicVolumeKey = "musicVolume";
    static constexpr const char* TeamShapesKey = "teamShapes";
    static constexpr const char* IncomingFireWarningKey = "incomingFireWarning";
    static constexpr const char* StrikeCameraKey = "strikeCamera";

    // The slider's reach: a quarter of the aircraft's own speed up to twice it.
    static constexpr float kMinAimSensitivity = 0.25f;
    static constexpr float kMaxAimSensitivity = 2.f;
    // How much of a flash, of the night-vision grain and of the camera shake is left with "reduce
    // flashes and shake" on.
    static constexpr float kReducedFlash = 0.3f;
    static constexpr float kReducedGrain = 0.2f;
    static constexpr float kReducedShake = 0.2f;

    // After any change, whoever made it (the menu's panel or the pause overlay's).
    engine::Event<> changed;

    // A slider moves a value every frame of a drag; `store` false keeps it for the session only, so a
    // drag does not write the settings file each frame. StoreUnsaved writes what is held (on release).
    // Multiplies the aircraft's drag-to-aim speed.
    float AimSensitivity() const;
    void SetAimSensitivity(float value, bool store = true);

    // Fire and booster buttons swap sides.
    bool LeftHanded() const;
    void SetLeftHanded(bool on);

    bool ReduceFlashes() const;
    void SetReduceFlashes(bool on);
    // 1 normally; the reduced share with "reduce flashes and shake" on.
    float FlashScale() const { return ReduceFlashes() ? kReducedFlash : 1.f; }
    float GrainScale() const { return ReduceFlashes() ? kReducedGrain : 1.f; }
    float ShakeScale() const { return ReduceFlashes() ? kReducedShake : 1.f; }

    // 0..1, per category, under the mute switches.
    float Volume(SoundType type) const;
    void SetVolume(SoundType type, float value, bool store = true);
    void StoreUnsaved();
    bool HasUnsaved() const { return !_unsaved.empty(); }

    // Allies and enemies marked by shape as well as colour.
    bool TeamShapes() const;
    void SetTeamShapes(bool on);

    // An edge marker towards anti-air guns firing at the aircraft.
    bool IncomingFireWarning() const;
    void SetIncomingFireWarning(bool on);

    // The player's choice of the slow-motion replay of the winning kill.
    bool StrikeCameraChosen() const;
    void SetStrikeCamera(bool on);
    // Whether the replay runs: chosen, and not ruled out by "reduce flashes and shake".
    bool StrikeCamera() const { return StrikeCameraChosen() && !ReduceFlashes(); }

private:
    static bool Flag(const char* key);
    void SetFlag(const char* key, bool on);
    float Fraction(const char* key, float fallback, float low, float high) const;
    void SetFraction(const char* key, float value, float fallback, float low, float high, bool store);
    static void Store(const std::string& key, float value, float fallback);

    // Values moved by a drag that is not over yet, by key, with their defaults.
    struct Unsaved {
        float value = 0.f;
        float fallback = 0.f;
    };
    std::map<std::string, Unsaved> _unsaved;
};

} // namespace MyServices
