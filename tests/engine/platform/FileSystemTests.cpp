/*
 * Tests reading, atomic writing, copying, moving and deleting on the real file system, then how
 * the data folder is chosen. The tests work in a TempFolder whose Write and Listing do not go
 * through FileSystem, so set-up and the search for stray files do not rely on the code under test.
 * Failures are provoked for real: a missing folder, a folder in the target's place, a file size
 * limit and a folder without write permission. Limits, signal handlers and environment variables
 * belong to the whole process, so they are put back before a test ends.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using testing::TempFolder;

TEST(FileSystem, WriteReadExistsDeleteRoundTrip) {
    TempFolder folder;
    const std::string path = folder.File("data.json");
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_EQ(FileSystem::ReadAllText(path), std::nullopt);

    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "first"));
    // The explicit length of 15 keeps the zero byte and what follows; without it the string would
    // stop after "second". This write also replaces an existing file.
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, std::string("second\0with nul", 15)));
    EXPECT_TRUE(FileSystem::Exists(path));
    EXPECT_EQ(FileSystem::ReadAllText(path), std::string("second\0with nul", 15));
    // Only the target is left behind: no temporary files.
    EXPECT_EQ(folder.Listing(), "data.json");

    EXPECT_TRUE(FileSystem::Delete(path));
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_TRUE(FileSystem::Delete(path)) << "deleting a missing file counts as done";
    EXPECT_FALSE(FileSystem::Exists(folder.Path())) << "a folder is not a file";
}

TEST(FileSystem, CopyMoveAndBackup) {
    TempFolder folder;
    folder.Write("a", "old");
    ASSERT_TRUE(FileSystem::Copy(folder.File("a"), folder.File("b")));
    // The backup must receive what "a" held before this write, so it is checked for "old" below.
    ASSERT_TRUE(FileSystem::WriteAllTextAtomicKeepingBackup(folder.File("a"), "new", folder.File("a.bak")));
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("a")), "new");
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("a.bak")), "old");
    ASSERT_TRUE(FileSystem::Move(folder.File("b"), folder.File("c")));
    EXPECT_EQ(folder.Listing(), "a a.bak c");
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("c")), "old");
    EXPECT_FALSE(FileSystem::Copy(folder.File("missing"), folder.File("d")));
    // Join adds a slash only where the folder does not already end in one.
    EXPECT_EQ(FileSystem::Join("dir/", "x"), "dir/x");
    EXPECT_EQ(FileSystem::Join("dir", "x"), "dir/x");
}

// Every failure must leave what was there before and no stray temporary file, and say which file failed.
TEST(FileSystem, FailedWriteLeavesOldContentsAndNoTemporary) {
    TempFolder folder;
    LogCapture log;

    // No folder to write into.
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(folder.File("missing/data.json"), "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("missing/data.json")));

    // The final rename cannot replace a folder that is in the way.
    folder.Write("save/inside", "keep");
    // Drops the error from the write above, so that the next check can only be met by this one.
    log.Clear();
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(folder.File("save"), "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("save")));
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("save/inside")), "keep");
    // The listing also shows that the first failed write did not create "missing".
    EXPECT_EQ(folder.Listing(), "save");

    // The disk fills up part-way through the write (a file size limit stands in for a full disk).
    folder.Write("data.json", "old save");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    log.Clear();
    // The result is kept and checked later, because the limit would also hit files written by the
    // test program itself. The text is 100000 bytes against a limit of 4096, so part of it can
    // reach the disk before the failure.
    const bool written = FileSystem::WriteAllTextAtomic(folder.File("data.json"), std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.File("data.json")));
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("data.json")), "old save");
    EXPECT_EQ(folder.Listing(), "data.json save");
}

TEST(FileSystem, UnwritableFolderLeavesOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    TempFolder folder;
    folder.Write("data.json", "old save");
    // Mode 0500 allows listing and entering the folder but not creating or renaming entries. The
    // old file itself stays writable, so a write straight into it would succeed and be caught
    // here. The mode is set back to 0700 before the checks so that TempFolder can delete its
    // contents.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(folder.File("data.json"), "new"));
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(FileSystem::ReadAllText(folder.File("data.json")), "old save");
    EXPECT_EQ(folder.Listing(), "data.json");
}

TEST(FileSystem, ReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    folder.Write("data.json", "old");
    ASSERT_EQ(::chmod(folder.File("data.json").c_str(), 0640), 0);
    // An atomic write puts a new file in the old one's place, so the old mode has to be carried
    // over. 0640 differs from 0600 and 0644, the modes a new file commonly gets.
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(folder.File("data.json"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("data.json").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Remembers a variable when constructed and restores it when destroyed, whatever Set and Unset did
// in between. A variable that was not set is unset again rather than left empty.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : _name(name) {
        if (const char* value = std::getenv(name))
            _saved = value;
    }
    ~EnvironmentVariable() {
        if (_saved)
            ::setenv(_name, _saved->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    void Set(const char* value) const { ::setenv(_name, value, 1); }
    void Unset() const { ::unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _saved;
};

TEST(DataFolder, DefaultFollowsXdgThenHome) {
    const EnvironmentVariable xdg("XDG_DATA_HOME");
    const EnvironmentVariable home("HOME");
    home.Set("/home/pilot");
    xdg.Set("/xdg/data");
    EXPECT_EQ(DataFolder::DefaultPath(), "/xdg/data/airstrike");
    xdg.Set("relative/data"); // ignored: the folder would move with the working directory
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/pilot/.local/share/airstrike");
    xdg.Unset();
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/pilot/.local/share/airstrike");
}

TEST(DataFolder, OverrideIsCreatedOnFirstUse) {
    TempFolder folder;
    const std::string target = folder.File("nested/data");
    DataFolder::Override(target);
    // Override only notes the path. The first call of Path() creates it, including the missing
    // parent "nested".
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(DataFolder::Path(), target);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    DataFolder::Override("");
}

} // namespace
} // namespace engine
