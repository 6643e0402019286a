#include "MyServices/SaveReadData/PersistentLocalDataService.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/json/Reader.h"
#include "engine/platform/Settings.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace MyServices {

namespace {

constexpr const char* kFirstLaunchKey = "firstLaunch";

// What a key the file leaves out should hold: the new-game value, built from the configuration when
// there is one.
Data::DataHolder DecodeBase() {
    const auto* staticData = Infrastructure::AllServices::Container().Single<StaticDataService>();
    if (staticData && staticData->GetMainGameConfig())
        return Data::DataHolder::CreateFresh();
    return Data::DataHolder{};
}

std::string AsideName(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".corrupt-" + stamp;
    for (int i = 1; engine::FileSystem::Exists(name); ++i)
        name = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    return name;
}

} // namespace

PersistentLocalDataService::PersistentLocalDataService() : _persistentPath(engine::DataFolder::Path()) {
    engine::Log::Info("Persistent data path: {}", _persistentPath);
}

std::string PersistentLocalDataService::Encode(const Data::DataHolder& dataHolder) {
    return engine::json::ToJson(dataHolder);
}

engine::json::ReadResult PersistentLocalDataService::Decode(std::string_view text, Data::DataHolder& into) {
    return engine::json::FromJson(text, into, engine::json::ReadMode::Lenient);
}

void PersistentLocalDataService::CheckFirstLaunch() {
    if (engine::Settings::HasKey(kFirstLaunchKey))
        return;
    const bool stored = engine::Settings::SetInt(kFirstLaunchKey, 1);
    const std::string path = DataFilePath();
    // Lost settings (a corrupt settings file) say nothing about an installation being new: wiping the
    // player's progress for that would turn one broken file into two.
    if (engine::Settings::StoredValuesWereLost()) {
        if (engine::FileSystem::Exists(path) || engine::FileSystem::Exists(path + BackupSuffix))
            engine::Log::Warning("The stored settings were lost; keeping the save \"{}\"", path);
        return;
    }
    // Until the marker is on disk the next start would take itself for the first launch again and delete
    // whatever was saved in between; the old save is safer kept than that.
    if (!stored) {
        if (engine::FileSystem::Exists(path) || engine::FileSystem::Exists(path + BackupSuffix))
            engine::Log::Error("First launch: the \"{}\" setting could not be stored; keeping the old save "
                               "\"{}\" rather than deleting it on a launch that may not be the first",
                               kFirstLaunchKey, path);
        return;
    }
    if (engine::FileSystem::Exists(path) || engine::FileSystem::Exists(path + BackupSuffix))
        engine::Log::Info("First launch: removing the old save \"{}\"", path);
    DeleteAllData();
}

void PersistentLocalDataService::RemoveStaleTemporaries() const {
    // A save stopped between writing its temporary file and renaming it leaves the file behind; it never
    // holds anything the save or its backup does not, and would pile up crash after crash.
    const std::string prefixes[] = {std::string(DataFileName) + ".tmp-",
                                    std::string(DataFileName) + BackupSuffix + ".tmp-"};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_persistentPath, error)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& prefix : prefixes)
            if (name.rfind(prefix, 0) == 0 && engine::FileSystem::Delete(entry.path().string()))
                engine::Log::Info("Removed \"{}\", left by a save that did not finish", name);
    }
}

std::optional<Data::DataHolder> PersistentLocalDataService::ReadFile(const std::string& path,
                                                                     std::string& whyNot) const {
    const auto text =
        engine::FileSystem::ReadAllText(path, engine::json::ReadCap(engine::json::DataFileLimits));
    if (!text) {
        whyNot = "the file could not be read";
        return std::nullopt;
    }
    Data::DataHolder dataHolder = DecodeBase();
    const auto result = Decode(*text, dataHolder);
    if (!result.Ok()) {
        whyNot = result.Describe(3);
        return std::nullopt;
    }
    for (const std::string& fix : dataHolder.BringIntoRange())
        engine::Log::Warning("Save file \"{}\": {}", path, fix);
    return dataHolder;
}

void PersistentLocalDataService::MoveAside(const std::string& path, const std::string& reason) const {
    const std::string aside = AsideName(path);
    if (engine::FileSystem::Move(path, aside))
        engine::Log::Error("Save file \"{}\" cannot be decoded ({}); kept it as \"{}\"", path, reason, aside);
    else
        engine::Log::Error("Save file \"{}\" cannot be decoded ({}) and could not be moved aside", path,
                           reason);
}

std::optional<Data::DataHolder> PersistentLocalDataService::GetDataHolder() {
    CheckFirstLaunch();
    RemoveStaleTemporaries();
    const std::string path = DataFilePath();
    const std::string backup = path + BackupSuffix;
    if (engine::FileSystem::Exists(path)) {
        std::string whyNot;
        if (auto dataHolder = ReadFile(path, whyNot))
            return dataHolder;
        MoveAside(path, whyNot);
    }
    // No readable save: the file kept before the last save is the player's latest progress we still have.
    if (engine::FileSystem::Exists(backup)) {
        std::string whyNot;
        if (auto dataHolder = ReadFile(backup, whyNot)) {
            engine::Log::Warning("Restored the player data from the backup \"{}\"", backup);
            return dataHolder;
        }
        MoveAside(backup, whyNot);
    }
    return std::nullopt;
}

bool PersistentLocalDataService::SaveDataFile(const Data::DataHolder* dataHolder) {
    if (!dataHolder) {
        if (!staticDataService) {
            engine::Log::Error(
                "Cannot save the player data: the local data service has no static-data service");
            return false;
        }
        dataHolder = staticDataService->GetDataHolder();
    }
    // The first-launch marker must be on disk before any progress is, or the next start would take
    // itself for a first launch and delete this save. A failed settings write is retried here.
    engine::Settings::Flush();
    return SaveFile(*dataHolder, DataFileName);
}

bool PersistentLocalDataService::WriteText(const std::string& text, const std::string& fileName) {
    const std::string path = engine::FileSystem::Join(_persistentPath, fileName);
    if (engine::FileSystem::WriteAllTextAtomicKeepingBackup(path, text, path + BackupSuffix))
        return true;
    engine::Log::Error("Saving \"{}\" failed; the previous save is kept", path);
    return false;
}

void PersistentLocalDataService::DeleteAllData() {
    const std::string path = DataFilePath();
    for (const std::string& file : {path, path + BackupSuffix})
        if (!engine::FileSystem::Delete(file))
            engine::Log::Error("Could not delete \"{}\"", file);
}

} // namespace MyServices
