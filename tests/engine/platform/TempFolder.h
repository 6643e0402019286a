#pragma once
#include <string>

namespace engine::testing {

// A fresh folder under the system temporary folder, removed with everything in it when it goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    // Writes directly, bypassing the code under test.
    void Write(const std::string& name, const std::string& text) const;
    // Names of the entries directly inside the folder, sorted.
    std::string Listing() const;

private:
    std::string _path;
};

} // namespace engine::testing
