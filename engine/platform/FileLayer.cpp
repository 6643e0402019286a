/*
 * Passes each file operation straight to the matching POSIX call, through virtual methods that an
 * installed layer can override.
 */
#include "engine/platform/FileLayer.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Holds the pointer that Install sets and Current reads; the layer is not owned or deleted here.
FileLayer*& Installed() {
    static FileLayer* layer = nullptr;
    return layer;
}

} // namespace

int FileLayer::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileLayer::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileLayer::SyncFile(int fd) {
    return ::fsync(fd);
}

int FileLayer::SyncFolder(int fd) {
    return ::fsync(fd);
}

int FileLayer::Close(int fd) {
    return ::close(fd);
}

int FileLayer::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileLayer::Unlink(const char* path) {
    return ::unlink(path);
}

// The plain layer is a function static, so the returned reference stays valid when nothing is
// installed.
FileLayer& FileLayer::Current() {
    static FileLayer system;
    FileLayer* layer = Installed();
    return layer ? *layer : system;
}

void FileLayer::Install(FileLayer* layer) {
    Installed() = layer;
}

} // namespace engine
