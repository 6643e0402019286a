#include "TempFolder.h"

#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airstrike-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << text;
}

std::string TempFolder::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

namespace {

// Whatever a test forgets to redirect must never land in the real home folder: the whole binary runs
// with HOME and XDG_DATA_HOME pointing into a throwaway folder and the data folder overridden there.
class IsolatedHome : public ::testing::Environment {
public:
    void SetUp() override {
        _home = std::make_unique<TempFolder>();
        ::setenv("HOME", _home->Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", _home->File("xdg").c_str(), 1);
        DataFolder::Override(_home->File("data"));
    }
    void TearDown() override { _home.reset(); }

private:
    std::unique_ptr<TempFolder> _home;
};

[[maybe_unused]] const auto* const kIsolatedHome = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

} // namespace

} // namespace engine::testing
