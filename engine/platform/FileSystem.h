#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// Whole-file access for the game's data folder. Paths are plain filesystem paths. Writes, renames and
// deletions go through FileLayer, so tests can fail or stop any step of them.
class FileSystem {
public:
    // True for a regular file (following links); false for folders and missing paths.
    static bool Exists(const std::string& path);
    // nullopt when the file is missing or unreadable. Stops after `maxBytes` bytes, so a caller with a
    // size limit can pass one byte more than the limit and see that a file is too large without reading
    // all of it.
    static std::optional<std::string>
    ReadAllText(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Writes to a temporary file in the same folder, flushes and fsyncs it, renames it over `path` and
    // fsyncs the folder, so a crash mid-save leaves either the old file or the new one, never a torn one.
    // Returns false (and logs an error naming the path) when any step fails; the old file is then untouched.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text);
    // As WriteAllTextAtomic, but first copies the file being replaced to `backupPath` (when there is one).
    // Nothing is written when the backup cannot be made.
    static bool WriteAllTextAtomicKeepingBackup(const std::string& path, const std::string& text,
                                                const std::string& backupPath);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::string& path);
    // Renames within one filesystem; false on failure.
    static bool Move(const std::string& from, const std::string& to);
    // Copies a file, replacing `to` atomically; false on failure.
    static bool Copy(const std::string& from, const std::string& to);
    static bool CreateDirectories(const std::string& path);
    static std::string Join(const std::string& folder, const std::string& name);
};

// The per-application writable folder: $XDG_DATA_HOME/airstrike (or ~/.local/share/airstrike) unless
// the command line overrides it. Created on first use.
class DataFolder {
public:
    static const std::string& Path();
    // An empty path goes back to the default. Takes effect on the next Path().
    static void Override(const std::string& path);
    // Where the folder is without an override, from the current environment; creates nothing.
    static std::string DefaultPath();
};

} // namespace engine
