/*
 * Reads and writes the player's choices through engine::Settings and raises `changed` when one
 * moves. On/off choices go through Flag and SetFlag, numeric ones through Fraction and
 * SetFraction. A number set with `store` false waits in _unsaved, where reads find it first, until
 * a storing call or StoreUnsaved writes it out.
 */
#include "MyServices/Settings/PlayerSettingsService.h"

#include "engine/platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace MyServices {

namespace {

// Any type other than Music shares the sound volume key.
const char* VolumeKey(SoundType type) {
    return type == SoundType::Music ? PlayerSettingsService::MusicVolumeKey
                                    : PlayerSettingsService::SoundVolumeKey;
}

} // namespace

bool PlayerSettingsService::Flag(const char* key) {
    return engine::Settings::GetInt(key, 0) != 0;
}

void PlayerSettingsService::SetFlag(const char* key, bool on) {
    // Comparing the value alone is not enough: a key stored as 0 reads as off but still exists,
    // and switching off has to remove it.
    if (Flag(key) == on && engine::Settings::HasKey(key) == on)
        return;
    if (on)
        engine::Settings::SetInt(key, 1);
    else
        engine::Settings::DeleteKey(key);
    changed.Invoke();
}

float PlayerSettingsService::Fraction(const char* key, float fallback, float low, float high) const {
    // A held value needs no clamping here, because SetFraction clamped it before holding it.
    if (auto it = _unsaved.find(key); it != _unsaved.end())
        return it->second.value;
    const float stored = engine::Settings::GetFloat(key, fallback);
    // A hand-edited or damaged value is brought back into reach rather than trusted.
    if (!std::isfinite(stored))
        return fallback;
    // A stored aim sensitivity of 3 reads as 2, the top of its range.
    return std::clamp(stored, low, high);
}

void PlayerSettingsService::Store(const std::string& key, float value, float fallback) {
    if (value == fallback) {
        if (engine::Settings::HasKey(key))
            engine::Settings::DeleteKey(key);
    } else if (engine::Settings::GetFloat(key, fallback) != value || !engine::Settings::HasKey(key)) {
        // The comparison uses the raw stored number, so a stored 3 that reads as 2 is still
        // overwritten when 2 is set.
        engine::Settings::SetFloat(key, value);
    }
}

void PlayerSettingsService::SetFraction(const char* key, float value, float fallback, float low, float high,
                                        bool store) {
    const float clamped = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    // Must be worked out before the value is stored or held, as Fraction reads both places.
    // Releasing a slider where the drag left it stores the value without a second `changed`.
    const bool moved = Fraction(key, fallback, low, high) != clamped;
    if (store) {
        // A held value left behind would hide the stored one and overwrite it at the next
        // StoreUnsaved.
        _unsaved.erase(key);
        Store(key, clamped, fallback);
    } else {
        _unsaved[key] = {clamped, fallback};
    }
    if (moved)
        changed.Invoke();
}

void PlayerSettingsService::StoreUnsaved() {
    // No `changed` here: it was raised when the values were held.
    for (const auto& [key, held] : _unsaved)
        Store(key, held.value, held.fallback);
    _unsaved.clear();
}

float PlayerSettingsService::AimSensitivity() const {
    return Fraction(AimSensitivityKey, 1.f, kMinAimSensitivity, kMaxAimSensitivity);
}

void PlayerSettingsService::SetAimSensitivity(float value, bool store) {
    SetFraction(AimSensitivityKey, value, 1.f, kMinAimSensitivity, kMaxAimSensitivity, store);
}

bool PlayerSettingsService::LeftHanded() const {
    return Flag(LeftHandedKey);
}

void PlayerSettingsService::SetLeftHanded(bool on) {
    SetFlag(LeftHandedKey, on);
}

bool PlayerSettingsService::ReduceFlashes() const {
    return Flag(ReduceFlashesKey);
}

void PlayerSettingsService::SetReduceFlashes(bool on) {
    SetFlag(ReduceFlashesKey, on);
}

float PlayerSettingsService::Volume(SoundType type) const {
    return Fraction(VolumeKey(type), 1.f, 0.f, 1.f);
}

void PlayerSettingsService::SetVolume(SoundType type, float value, bool store) {
    SetFraction(VolumeKey(type), value, 1.f, 0.f, 1.f, store);
}

bool PlayerSettingsService::TeamShapes() const {
    return Flag(TeamShapesKey);
}

void PlayerSettingsService::SetTeamShapes(bool on) {
    SetFlag(TeamShapesKey, on);
}

bool PlayerSettingsService::IncomingFireWarning() const {
    return Flag(IncomingFireWarningKey);
}

void PlayerSettingsService::SetIncomingFireWarning(bool on) {
    SetFlag(IncomingFireWarningKey, on);
}

bool PlayerSettingsService::StrikeCameraChosen() const {
    // The bare choice, kept while "reduce flashes" overrules it, so the replay returns once that
    // is switched off.
    return Flag(StrikeCameraKey);
}

void PlayerSettingsService::SetStrikeCamera(bool on) {
    SetFlag(StrikeCameraKey, on);
}

} // namespace MyServices
