#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Stored key-value settings (ints, floats and strings), kept as "settings.json" in the data folder.
// Every Set* writes the file atomically, so a setting survives a crash right after it was set, and says
// whether it was stored; a failed write is logged, the value holds for the session, and the next write of
// any key stores it again.
// A settings file that cannot be decoded is moved aside with an error in the log and the
// settings start empty.
class Settings {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // True when the file holds the value afterwards.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    // Writes values a failed write left unsaved. True when the file holds every value afterwards.
    static bool Flush();

    // What a settings file's text becomes when it is read and written back: false with the reason when
    // the text is not a settings file (it would be moved aside). For the fuzz target.
    static bool RoundTrip(std::string_view text, std::string& encoded, std::string& error);

    // Forgets what was read, so the next access reads the file in the data folder again (tests, and
    // after DataFolder::Override).
    static void Reload();

    // True when a settings file was there but could not be used this session (it was corrupt and moved
    // aside, or unreadable): the keys it held are unknown, not absent.
    static bool StoredValuesWereLost();
};

} // namespace engine
