#pragma once
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace engine::testing {

// A throwaway folder. By default the game's data folder points at it while it lives and the stored
// settings are re-read from it; with `becomeDataFolder` false it is just a folder (content for a test).
class TempDataFolder {
public:
    explicit TempDataFolder(bool becomeDataFolder = true) : _isDataFolder(becomeDataFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "airstrike-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        if (_isDataFolder) {
            DataFolder::Override(_path);
            Settings::Reload();
        }
    }
    ~TempDataFolder() {
        if (_isDataFolder) {
            DataFolder::Override("");
            Settings::Reload();
        }
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    bool _isDataFolder;
    std::string _path;
};

} // namespace engine::testing
