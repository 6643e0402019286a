#pragma once
#include "Configs/MainGameConfig.h"

#include <memory>
#include <string>

namespace data_test {

// A throwaway data folder for one test: the data folder and the stored settings point into it, and the
// service container is emptied afterwards.
class DataFolderScope {
public:
    DataFolderScope();
    ~DataFolderScope();
    DataFolderScope(const DataFolderScope&) = delete;
    DataFolderScope& operator=(const DataFolderScope&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names in the folder starting with `prefix`, sorted.
    std::vector<std::string> Named(const std::string& prefix) const;

private:
    std::string _path;
};

// The shipped configuration text.
std::string ShippedConfigText();
std::unique_ptr<Configs::MainGameConfig> ShippedConfig();

} // namespace data_test
