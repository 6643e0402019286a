/*
 * Reads, writes, copies, moves and deletes files, and works out where the game's data folder is. A
 * write goes to a temporary file beside the target, is flushed and is then renamed over it, so a
 * reader finds either the old contents or the new. Copy and the backup variant build on that same
 * write. The open, write, sync, close, rename and unlink steps of a write go through
 * FileLayer::Current(), while reads call the system directly. DataFolder keeps its path under a
 * mutex until Override asks for a new one.
 */
#include "engine/platform/FileSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/FileLayer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// A bare name such as "save.json" has an empty parent; "." stands for it so that the folder can be
// opened and flushed.
std::string ParentFolder(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// A write may take only part of the data, so the loop goes on from where the last one stopped. On
// failure errno still holds the cause for the caller.
bool WriteFully(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = FileLayer::Current().Write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A fresh name beside the target, created exclusively so two writers never share a temporary file.
// The mode 0666 lets the process umask decide the permissions, as for any newly created file.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates processes and the counter separates calls within one. A
        // leftover file with the same name only moves the loop on to the next number.
        tempPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd =
            FileLayer::Current().Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another attempt; other errors go back at once with errno
        // intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

// Follows symbolic links, so a link to a regular file counts, while a folder or a device does not.
bool FileSystem::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer and is not logged, though the caller gets nullopt
        // for it as well.
        if (errno != ENOENT)
            Log::Error("Cannot open \"{}\" for reading: {}", path, ErrnoText(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Log::Error("Cannot read \"{}\": {}", path, ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // Cuts the text at maxBytes instead of refusing a longer file: with a limit of 100000, a
        // full first read adds 65536 bytes and later ones at most 34464. The size never passes the
        // limit, so the subtraction cannot wrap.
        text.append(buffer, std::min(static_cast<size_t>(got), maxBytes - text.size()));
        if (text.size() >= maxBytes)
            break;
    }
    ::close(fd);
    return text;
}

bool FileSystem::WriteAllTextAtomic(const std::string& path, const std::string& text) {
    FileLayer& layer = FileLayer::Current();
    std::string tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0) {
        Log::Error("Cannot save \"{}\": cannot create a temporary file beside it: {}", path,
                   ErrnoText(errno));
        return false;
    }

    // A replaced file keeps its permissions; the temporary one starts with the umask's.
    struct stat old {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    // Remembers the first step that failed. Its errno is saved at once because Close and Unlink
    // may overwrite it.
    const char* failedStep = nullptr;
    int error = 0;
    // The contents are flushed before the rename; otherwise a power cut could leave the target's
    // name on an incomplete file.
    if (!WriteFully(fd, text)) {
        failedStep = "write";
        error = errno;
    } else if (layer.SyncFile(fd) != 0) {
        failedStep = "flush to disk";
        error = errno;
    }
    // Runs after a failed write too, so the descriptor is not leaked; its own error counts only
    // when nothing failed earlier.
    if (layer.Close(fd) != 0 && !failedStep) {
        failedStep = "close";
        error = errno;
    }
    // The temporary file is in the target's folder, which lets rename replace the target in one
    // step.
    if (!failedStep && layer.Rename(tempPath.c_str(), path.c_str()) != 0) {
        failedStep = "replace";
        error = errno;
    }
    if (failedStep) {
        layer.Unlink(tempPath.c_str());
        Log::Error("Cannot save \"{}\" ({} failed: {}); the previous file is unchanged", path, failedStep,
                   ErrnoText(error));
        return false;
    }

    // Without this the rename itself may not survive a power cut. The new contents are already in place,
    // so a failure here is only worth a warning.
    const std::string folder = ParentFolder(path);
    const int folderFd = layer.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0 || layer.SyncFolder(folderFd) != 0)
        Log::Warning("Saved \"{}\" but could not flush its folder \"{}\": {}", path, folder,
                     ErrnoText(errno));
    if (folderFd >= 0)
        layer.Close(folderFd);
    return true;
}

bool FileSystem::WriteAllTextAtomicKeepingBackup(const std::string& path, const std::string& text,
                                                 const std::string& backupPath) {
    // The backup is complete before the target is touched. Copying instead of moving leaves the
    // current file in place throughout, and with no current file an older backup stays as it is.
    if (Exists(path) && !Copy(path, backupPath)) {
        Log::Error("Cannot save \"{}\": keeping the backup \"{}\" failed", path, backupPath);
        return false;
    }
    return WriteAllTextAtomic(path, text);
}

bool FileSystem::Delete(const std::string& path) {
    // A file that is already gone counts as deleted, so a repeated call succeeds.
    if (FileLayer::Current().Unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    Log::Error("Cannot delete \"{}\": {}", path, ErrnoText(errno));
    return false;
}

// rename replaces an existing file at the destination, and fails between file systems instead of
// copying.
bool FileSystem::Move(const std::string& from, const std::string& to) {
    if (FileLayer::Current().Rename(from.c_str(), to.c_str()) == 0)
        return true;
    Log::Error("Cannot move \"{}\" to \"{}\": {}", from, to, ErrnoText(errno));
    return false;
}

// Holds the contents in memory and writes them atomically, so a failed copy does not leave a
// partial destination file.
bool FileSystem::Copy(const std::string& from, const std::string& to) {
    const std::optional<std::string> text = ReadAllText(from);
    if (!text) {
        Log::Error("Cannot copy \"{}\" to \"{}\": the source cannot be read", from, to);
        return false;
    }
    return WriteAllTextAtomic(to, *text);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Success is judged by whether the folder is there, so one that already existed is fine.
    if (std::filesystem::is_directory(path))
        return true;
    Log::Error("Cannot create the folder \"{}\": {}", path, error ? error.message() : "a file is in the way");
    return false;
}

std::string FileSystem::Join(const std::string& folder, const std::string& name) {
    // An empty folder gives the name alone; adding a slash would turn it into an absolute path.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

namespace {

// Guards the three variables below. dataFolderPath is current only while dataFolderReady is true.
std::mutex dataFolderMutex;
std::string dataFolderOverride;
std::string dataFolderPath;
bool dataFolderReady = false;

} // namespace

std::string DataFolder::DefaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return FileSystem::Join(xdg, "airstrike");
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return FileSystem::Join(FileSystem::Join(home, ".local/share"), "airstrike");
    // A relative path, so this last resort lands in the working directory.
    return "airstrike-data";
}

// The first call after the start or after Override picks the path and creates the folder; later
// calls return the stored path without reading the environment again.
const std::string& DataFolder::Path() {
    std::lock_guard lock(dataFolderMutex);
    if (!dataFolderReady) {
        dataFolderPath = dataFolderOverride.empty() ? DefaultPath() : dataFolderOverride;
        FileSystem::CreateDirectories(dataFolderPath);
        dataFolderReady = true;
    }
    return dataFolderPath;
}

// Takes effect at the next Path call. An empty path brings back DefaultPath.
void DataFolder::Override(const std::string& path) {
    std::lock_guard lock(dataFolderMutex);
    dataFolderOverride = path;
    dataFolderReady = false;
}

} // namespace engine
