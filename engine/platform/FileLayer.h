#pragma once
#include <cstddef>
#include <sys/types.h>

namespace engine {

// The system calls behind FileSystem's writes, one virtual per step of a save, so a test can put a
// layer underneath that fails a step (a full disk, a read-only folder, an I/O error) or stops the process
// in the middle of one, and then check what the next start finds on disk. The game always runs on the
// plain system calls. Each call returns what the system call would and sets errno the same way.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    // Flushes a written file to the disk.
    virtual int SyncFile(int fd);
    // Flushes a folder's entries (the rename of a file into it) to the disk.
    virtual int SyncFolder(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);

    // The layer FileSystem writes through: the plain system calls unless a test installed another.
    static FileLayer& Current();
    // Installs `layer` (nullptr: back to the system calls). The caller keeps it alive while installed.
    static void Install(FileLayer* layer);
};

} // namespace engine
