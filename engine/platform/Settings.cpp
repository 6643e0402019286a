#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/platform/FileSystem.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <string_view>
#include <variant>

namespace engine {

namespace {

constexpr const char* kFileName = "settings.json";

// A value of a kind the game never sets (a bool, an array...) written by hand or by a newer build;
// kept verbatim so saving another key does not drop it.
struct RawJson {
    std::string text;
    bool operator==(const RawJson&) const = default;
};

using Value = std::variant<int, float, std::string, RawJson>;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    // The folder the values were read from, so a changed data folder is noticed.
    std::string folder;
    // False when the file on disk could not be read or moved aside: writing would destroy it.
    bool writable = true;
    // True when the file existed but its values could not be used (corrupt or unreadable).
    bool lost = false;
    // True while the values hold a change the file does not: the last write failed and the next one
    // tries again.
    bool unsaved = false;
    std::map<std::string, Value> values;
};

Store& GetStore() {
    static Store store;
    return store;
}

std::string FilePath(const std::string& folder) {
    return FileSystem::Join(folder, kFileName);
}

// Shortest text that reads back as the same float, always with a '.' or exponent so it reads back as a
// float and not as an int.
std::string FloatText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::string text = fmt::format("{}", value);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string RawText(const rapidjson::Value& value) {
    json::StringBuffer buffer;
    rapidjson::Writer<json::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, json::StackAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string CorruptCopyName(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".corrupt-" + stamp;
    for (int i = 1; FileSystem::Exists(name); ++i)
        name = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    return name;
}

// Moves an unreadable settings file out of the way so the game can start with defaults while the
// player's old file stays on disk for a look later.
void SetAside(Store& store, const std::string& path, const std::string& reason) {
    store.lost = true;
    const std::string aside = CorruptCopyName(path);
    if (FileSystem::Move(path, aside)) {
        Log::Error(
            "Settings file \"{}\" is corrupt ({}); moved it to \"{}\" and starting with empty settings", path,
            reason, aside);
    } else {
        store.writable = false;
        Log::Error("Settings file \"{}\" is corrupt ({}) and could not be moved aside; settings will not be "
                   "saved this session",
                   path, reason);
    }
}

using Values = std::map<std::string, Value>;

// The values of a settings file's text, or false with the reason it is not one.
bool Decode(std::string_view text, Values& values, std::string& error) {
    json::Document document;
    if (!json::Parse(text, document, {json::DataFileLimits}, error)) {
        if (!error.empty() && error.back() == '.')
            error.pop_back();
        return false;
    }
    if (!document.IsObject()) {
        error = "the top level is not an object";
        return false;
    }
    // Read through a const view: its iterators compare unambiguously in C++20.
    const rapidjson::Value& root = document;
    for (const auto& member : root.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& v = member.value;
        if (v.IsInt())
            values[key] = v.GetInt();
        else if (v.IsNumber() && !v.IsInt64() && !v.IsUint64())
            values[key] = static_cast<float>(v.GetDouble());
        else if (v.IsString())
            values[key] = std::string(v.GetString(), v.GetStringLength());
        else
            values[key] = RawJson{RawText(v)};
    }
    return true;
}

void Parse(Store& store, const std::string& path, const std::string& text) {
    std::string error;
    if (!Decode(text, store.values, error)) {
        store.values.clear();
        SetAside(store, path, error);
    }
}

void EnsureLoaded(Store& store) {
    const std::string& folder = DataFolder::Path();
    if (store.loaded && store.folder == folder)
        return;
    store.values.clear();
    store.loaded = true;
    store.folder = folder;
    store.writable = true;
    store.lost = false;
    store.unsaved = false;

    const std::string path = FilePath(folder);
    const std::optional<std::string> text =
        FileSystem::ReadAllText(path, json::ReadCap(json::DataFileLimits));
    if (!text) {
        if (FileSystem::Exists(path)) {
            store.writable = false;
            store.lost = true;
            Log::Error("Settings file \"{}\" cannot be read; settings will not be saved this session", path);
        }
        return;
    }
    Parse(store, path, *text);
}

std::string Encode(const Values& values) {
    json::StringBuffer buffer;
    rapidjson::Writer<json::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, json::StackAllocator> writer(
        buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            const std::string text = FloatText(*f);
            writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            writer.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size()));
        } else {
            const std::string& raw = std::get<RawJson>(value).text;
            writer.RawValue(raw.c_str(), raw.size(), rapidjson::kObjectType);
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// True when the file holds the values afterwards. A failed write keeps the values in memory, marked
// unsaved, so the next write of any key stores them all.
bool Save(Store& store) {
    if (!store.writable) {
        store.unsaved = true;
        return false;
    }
    const std::string path = FilePath(store.folder);
    if (FileSystem::WriteAllTextAtomic(path, Encode(store.values))) {
        store.unsaved = false;
        return true;
    }
    store.unsaved = true;
    Log::Error("Settings could not be stored in \"{}\"; they are kept for this session and written again at "
               "the next change",
               path);
    return false;
}

bool Set(const std::string& key, Value value) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    auto it = store.values.find(key);
    if (it != store.values.end() && it->second == value && !store.unsaved)
        return true;
    store.values[key] = std::move(value);
    return Save(store);
}

template <class T> T Get(const std::string& key, const T& fallback) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    const auto it = store.values.find(key);
    if (it == store.values.end())
        return fallback;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return fallback;
}

} // namespace

bool Settings::HasKey(const std::string& key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    return store.values.count(key) != 0;
}

void Settings::DeleteKey(const std::string& key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    if (store.values.erase(key) != 0 || store.unsaved)
        Save(store);
}

void Settings::DeleteAll() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    store.values.clear();
    Save(store);
}

bool Settings::SetInt(const std::string& key, int value) {
    return Set(key, value);
}
bool Settings::SetFloat(const std::string& key, float value) {
    return Set(key, value);
}
bool Settings::SetString(const std::string& key, const std::string& value) {
    return Set(key, value);
}

int Settings::GetInt(const std::string& key, int fallback) {
    return Get(key, fallback);
}
float Settings::GetFloat(const std::string& key, float fallback) {
    return Get(key, fallback);
}
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get(key, fallback);
}

bool Settings::RoundTrip(std::string_view text, std::string& encoded, std::string& error) {
    Values values;
    if (!Decode(text, values, error))
        return false;
    encoded = Encode(values);
    return true;
}

bool Settings::Flush() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    return !store.unsaved || Save(store);
}

bool Settings::StoredValuesWereLost() {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    EnsureLoaded(store);
    return store.lost;
}

void Settings::Reload() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.loaded = false;
    store.values.clear();
}

} // namespace engine
