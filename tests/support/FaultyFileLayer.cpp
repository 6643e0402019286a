/*
 * Puts itself between the code under test and the disk, and makes one chosen step of a file write
 * go wrong. FailAt or StopAt stores the plan, the overrides compare their calls with it, and the
 * first match uses it up. After a stop, calls other than Close report success without reaching the
 * system. Open remembers the path behind each descriptor so that Write and SyncFile know which
 * file they act on, and Rename remembers the name SyncFolder needs.
 */
#include "FaultyFileLayer.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>

namespace engine::testing {

const char* ToString(FileStep step) {
    switch (step) {
    case FileStep::TemporaryWrite:
        return "temporary write";
    case FileStep::FileSync:
        return "file sync";
    case FileStep::Rename:
        return "rename";
    case FileStep::FolderSync:
        return "folder sync";
    }
    return "?";
}

FaultyFileLayer::FaultyFileLayer() {
    FileLayer::Install(this);
}

FaultyFileLayer::~FaultyFileLayer() {
    FileLayer::Install(nullptr);
}

// Replaces an earlier plan, but _triggered is not reset, so the plan must be set before a fault
// has fired.
void FaultyFileLayer::FailAt(const std::string& fileName, FileStep step, int error) {
    _plan = Plan{fileName, step, Fault::Fail, error};
}

void FaultyFileLayer::StopAt(const std::string& fileName, FileStep step) {
    _plan = Plan{fileName, step, Fault::Stop, 0};
}

// For example "saves/data.json.tmp-7" gives "data.json": the folder goes first, then everything
// from ".tmp-" on, so a temporary file matches a plan made for its target.
std::string FaultyFileLayer::FileOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    const auto temporary = name.find(".tmp-");
    if (temporary != std::string::npos)
        name.resize(temporary);
    return name;
}

// Uses up the plan on a match. Callers look at _stopped afterwards: a stop returns 0, a failure
// returns -1 with errno set here.
bool FaultyFileLayer::Hits(const std::string& fileName, FileStep step) {
    if (_triggered || !_plan || _plan->fileName != fileName || _plan->step != step)
        return false;
    _triggered = true;
    if (_plan->fault == Fault::Stop)
        _stopped = true;
    else
        errno = _plan->error;
    return true;
}

// After the stop nothing reaches the disk; an anonymous in-memory file stands in for whatever the code
// opens, so even calls on it (such as fchmod) touch nothing real.
int FaultyFileLayer::Discarded() {
    return ::memfd_create("stopped", MFD_CLOEXEC);
}

int FaultyFileLayer::Open(const char* path, int flags, mode_t mode) {
    if (_stopped)
        return Discarded();
    // Opening without O_CREAT still works, so existing files and folders stay readable.
    if (_readOnly && (flags & O_CREAT)) {
        errno = EACCES;
        return -1;
    }
    // A temporary write that fails does so at the creation of the file; one that stops, in its write.
    const bool creating = (flags & O_CREAT) != 0;
    // The fault kind is tested before Hits because Hits would use up a stop plan here, before
    // Write had any bytes to tear.
    if (creating && _plan && _plan->fault == Fault::Fail && Hits(FileOf(path), FileStep::TemporaryWrite))
        return -1;
    const int fd = FileLayer::Open(path, flags, mode);
    if (fd >= 0)
        _openFiles[fd] = path;
    return fd;
}

ssize_t FaultyFileLayer::Write(int fd, const void* data, std::size_t size) {
    // Reporting the full size lets a caller that loops until all is written finish.
    if (_stopped)
        return static_cast<ssize_t>(size);
    if (_fullDisk) {
        errno = ENOSPC;
        return -1;
    }
    const auto open = _openFiles.find(fd);
    const std::string file = open == _openFiles.end() ? std::string() : FileOf(open->second);
    // A write being stopped is torn half-way.
    if (_plan && !_triggered && _plan->step == FileStep::TemporaryWrite && _plan->fault == Fault::Stop &&
        _plan->fileName == file && size > 1) {
        // With 101 bytes, 50 are passed on and 101 reported. A one-byte write has no half, so it
        // goes through whole and the plan keeps waiting.
        FileLayer::Write(fd, data, size / 2);
        _triggered = true;
        _stopped = true;
        return static_cast<ssize_t>(size);
    }
    return FileLayer::Write(fd, data, size);
}

int FaultyFileLayer::SyncFile(int fd) {
    if (_stopped)
        return 0;
    const auto open = _openFiles.find(fd);
    if (open != _openFiles.end() && Hits(FileOf(open->second), FileStep::FileSync))
        return _stopped ? 0 : -1;
    return FileLayer::SyncFile(fd);
}

int FaultyFileLayer::SyncFolder(int fd) {
    if (_stopped)
        return 0;
    // The descriptor names only a folder, so the plan is matched against the file last renamed
    // successfully.
    if (Hits(_lastRenamed, FileStep::FolderSync))
        return _stopped ? 0 : -1;
    return FileLayer::SyncFolder(fd);
}

int FaultyFileLayer::Close(int fd) {
    // The system may give the same number to the next file opened, so the old path must go. Close
    // still runs after a stop, which frees real and in-memory descriptors alike.
    _openFiles.erase(fd);
    return FileLayer::Close(fd);
}

int FaultyFileLayer::Rename(const char* from, const char* to) {
    if (_stopped)
        return 0;
    if (_readOnly) {
        errno = EACCES;
        return -1;
    }
    // The check comes before the real rename, so a planned fault leaves the old target and the
    // temporary file in place.
    if (Hits(FileOf(to), FileStep::Rename))
        return _stopped ? 0 : -1;
    const int result = FileLayer::Rename(from, to);
    if (result == 0)
        _lastRenamed = FileOf(to);
    return result;
}

int FaultyFileLayer::Unlink(const char* path) {
    // The file stays although success is reported, so a test can find the leftover temporary file.
    if (_stopped)
        return 0;
    if (_readOnly) {
        errno = EACCES;
        return -1;
    }
    return FileLayer::Unlink(path);
}

} // namespace engine::testing
