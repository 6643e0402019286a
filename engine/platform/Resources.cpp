/*
 * Turns a resource name into a file path under one content folder and reads it. LoadText goes
 * through Find, which rejects unsuitable names before it asks ContentFolder for the base path and
 * probes for files. The folder is process-wide state behind a mutex: it is either set explicitly
 * or worked out on first use and then kept.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <filesystem>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::mutex contentMutex;
std::string contentFolder;
// False means contentFolder must be worked out again by the next ContentFolder() call, whatever
// string it still holds.
bool contentFolderChosen = false;

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the working directory stands in for the executable's folder.
    return error ? std::string(".") : exe.parent_path().string();
}

// A developer build points at the source tree's content; an installed game carries "content" beside
// the executable, where the build machine's source path does not exist.
std::string DefaultContentFolder() {
#ifdef AIRSTRIKE_CONTENT_DIR
    if (IsFolder(AIRSTRIKE_CONTENT_DIR))
        return AIRSTRIKE_CONTENT_DIR;
#endif
    return FileSystem::Join(ExecutableFolder(), "content");
}

// Names come from configuration and scene files; they must never reach outside the content folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. The <= lets a trailing
    // slash end in one empty segment.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

void Resources::SetContentFolder(const std::string& path) {
    if (!path.empty() && !IsFolder(path))
        Log::Error("Content folder \"{}\" does not exist or is not a folder; no resources will be found",
                   path);
    // A path that failed the folder check is still stored; lookups then find nothing rather than
    // falling back to the default.
    std::lock_guard lock(contentMutex);
    contentFolder = path;
    contentFolderChosen = !path.empty();
}

const std::string& Resources::ContentFolder() {
    std::lock_guard lock(contentMutex);
    if (!contentFolderChosen) {
        contentFolder = DefaultContentFolder();
        contentFolderChosen = true;
    }
    return contentFolder;
}

std::optional<std::string> Resources::Find(const std::string& name) {
    if (!IsSafeName(name)) {
        Log::Error("Refusing resource name \"{}\": it must be a relative name inside the content folder",
                   name);
        return std::nullopt;
    }
    const std::string base = FileSystem::Join(ContentFolder(), name);
    // The bare name comes first, so a name that already has its extension matches as given.
    for (const char* suffix : {"", ".json", ".txt"}) {
        const std::string candidate = base + suffix;
        if (FileSystem::Exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name, std::size_t maxBytes) {
    const std::optional<std::string> path = Find(name);
    if (!path)
        return std::nullopt;
    return FileSystem::ReadAllText(*path, maxBytes);
}

} // namespace engine
