/*
 * Gives a test its own temporary folder and points the engine's data folder and settings at it
 * while one object lives. The constructor creates the folder, installs the override and then
 * reloads the settings, so they are read from the new place; the destructor takes this back and
 * deletes the folder. The file helpers read and write raw bytes there, so tests can plant and
 * compare exact contents. The free functions read the configuration from the content directory
 * instead.
 */
#include "DataTestSupport.h"

#include "Configs/MainGameConfigLoader.h"
#include "Infrastructure/AllServices.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace data_test {

DataFolderScope::DataFolderScope() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airstrike-data-XXXXXX").string();
    // mkdtemp fills in the six X characters in the string's own buffer, so pattern then holds the
    // real folder name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern;
    engine::DataFolder::Override(_path);
    engine::Settings::Reload();
}

DataFolderScope::~DataFolderScope() {
    // Emptied while the override still holds, so a service that writes on destruction does so in
    // the temporary folder.
    Infrastructure::AllServices::Container().ResetForTests();
    engine::DataFolder::Override("");
    engine::Settings::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void DataFolderScope::Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
}

std::string DataFolderScope::Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string; Exists tells the two apart.
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DataFolderScope::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

std::vector<std::string> DataFolderScope::Named(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ShippedConfigText() {
    std::ifstream in(std::string(AIRSTRIKE_CONTENT_DIR) + "/MainGameConfig.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<Configs::MainGameConfig> ShippedConfig() {
    return Configs::MainGameConfigLoader::Parse(ShippedConfigText(), "MainGameConfig.json");
}

} // namespace data_test
