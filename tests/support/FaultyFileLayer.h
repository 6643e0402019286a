#pragma once
#include "engine/platform/FileLayer.h"

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// The steps of an atomic file write, in the order FileSystem takes them.
enum class FileStep { TemporaryWrite, FileSync, Rename, FolderSync };

const char* ToString(FileStep step);

// A file layer for tests, installed while it lives. It passes every call on to the system until the
// step it was told about, which then fails with an error code or stops the process: a stopped process
// does nothing more to the disk (a write being stopped gets half of its bytes out, so the temporary file
// is torn), while the code above it runs on as if every later call had worked, so a test can "start
// again" and see exactly what a crash at that point leaves behind. It can also play a full disk or a
// read-only folder.
class FaultyFileLayer : public FileLayer {
public:
    FaultyFileLayer();
    ~FaultyFileLayer() override;
    FaultyFileLayer(const FaultyFileLayer&) = delete;
    FaultyFileLayer& operator=(const FaultyFileLayer&) = delete;

    // The step of the write of the file named `fileName` (a name, not a path: "data.json") fails with
    // `error`, or stops the process. Only the first such step counts; later ones work again.
    void FailAt(const std::string& fileName, FileStep step, int error = EIO);
    void StopAt(const std::string& fileName, FileStep step);
    // Every write of file contents fails with ENOSPC.
    void FullDisk() { _fullDisk = true; }
    // Creating, renaming and deleting files in any folder fails with EACCES.
    void ReadOnlyFolders() { _readOnly = true; }

    bool Stopped() const { return _stopped; }
    // Whether the planned fault happened.
    bool Triggered() const { return _triggered; }

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int SyncFile(int fd) override;
    int SyncFolder(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;

private:
    enum class Fault { Fail, Stop };
    struct Plan {
        std::string fileName;
        FileStep step;
        Fault fault;
        int error;
    };

    // The file a path belongs to: its name without the ".tmp-..." of a temporary file.
    static std::string FileOf(const std::string& path);
    // True when this call is the planned step; it then fails (errno set) or stops the process.
    bool Hits(const std::string& fileName, FileStep step);
    int Discarded();

    std::optional<Plan> _plan;
    bool _triggered = false;
    bool _stopped = false;
    bool _fullDisk = false;
    bool _readOnly = false;
    std::map<int, std::string> _openFiles;
    // Folder syncs belong to the file renamed last.
    std::string _lastRenamed;
};

} // namespace engine::testing
