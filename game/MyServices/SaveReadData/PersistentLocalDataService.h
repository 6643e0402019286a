#pragma once
#include "MyServices/SaveReadData/LocalDataService.h"
#include "engine/json/Issue.h"
#include "engine/json/Writer.h"
#include "engine/platform/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

namespace MyServices {

// The save as "data.json" in the per-application data folder. Every save first keeps the file it
// replaces as "data.json.bak". A save that cannot be decoded is never deleted: it is moved aside as
// "data.json.corrupt-<time>" and the backup is tried before a new game starts.
class PersistentLocalDataService : public LocalDataService {
public:
    static constexpr const char* DataFileName = "data.json";
    static constexpr const char* BackupSuffix = ".bak";

    // Reads the data folder and writes it to the log.
    PersistentLocalDataService();

    // First-launch check, then the save (or its backup), or nothing when neither exists or decodes.
    std::optional<Data::DataHolder> GetDataHolder() override;
    bool SaveDataFile(const Data::DataHolder* dataHolder = nullptr) override;
    // Encodes `data` and replaces `fileName` in the data folder, keeping the old file as its backup.
    template <class T> bool SaveFile(const T& data, const std::string& fileName) {
        return WriteText(engine::json::ToJson(data), fileName);
    }
    // Removes the save and its backup; no error when they do not exist.
    void DeleteAllData() override;

    const std::string& PersistentPath() const { return _persistentPath; }
    std::string DataFilePath() const { return engine::FileSystem::Join(_persistentPath, DataFileName); }

    // The save file's text form, and decoding it onto `into` (which keeps whatever the text leaves out).
    static std::string Encode(const Data::DataHolder& dataHolder);
    static engine::json::ReadResult Decode(std::string_view text, Data::DataHolder& into);

private:
    bool WriteText(const std::string& text, const std::string& fileName);
    // The first launch after installation (or after the settings were cleared) starts a new game.
    void CheckFirstLaunch();
    void RemoveStaleTemporaries() const;
    std::optional<Data::DataHolder> ReadFile(const std::string& path, std::string& whyNot) const;
    void MoveAside(const std::string& path, const std::string& reason) const;

    std::string _persistentPath;
};

} // namespace MyServices
