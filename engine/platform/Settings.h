#pragma once
#include <optional>
#include <string>

namespace engine {

// Stored key-value settings (ints, floats and strings), kept as "settings.json" in the data folder.
// Every Set* writes the file atomically, so a setting survives a crash right after it was set.
// A settings file that cannot be decoded is moved aside with an error in the log and the
// settings start empty.
class Settings {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    // Forgets what was read, so the next access reads the file in the data folder again (tests, and
    // after DataFolder::Override).
    static void Reload();

    // True when a settings file was there but could not be used this session (it was corrupt and moved
    // aside, or unreadable): the keys it held are unknown, not absent.
    static bool StoredValuesWereLost();
};

} // namespace engine
