/*
 * Gathers the facts that tie a recording to its run, and sets up the same conditions again for a
 * replay. Content and single files are reduced to SHA-256 text through one small hasher. The data
 * folder travels as a list of names and bytes: the snapshot fills it, the restore writes it back,
 * and both apply the same name rule. The remaining functions change state shared by the whole
 * process, namely the engine's clock override and the TZ environment variable, so their effect
 * lasts beyond the call.
 */
#include "RunFacts.h"

#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

namespace app {

const char* BuildRevisionText();

namespace run_facts {

namespace fs = std::filesystem;

// Incremental hash: any number of Add calls, then Text once. Text finalises the OpenSSL context,
// so a further Add or a second Text on the same object has no valid state to work on.
class Sha256 {
public:
    Sha256() : _ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        EVP_DigestInit_ex(_ctx.get(), EVP_sha256(), nullptr);
    }
    void Add(std::string_view bytes) { EVP_DigestUpdate(_ctx.get(), bytes.data(), bytes.size()); }
    std::string Text() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(_ctx.get(), digest, &size);
        static const char digits[] = "0123456789abcdef";
        std::string out = "sha256:";
        // The high four bits come first, then the low four: byte 0xA7 gives index 10 and then 7,
        // written "a7". SHA-256 has 32 bytes, so 64 digits follow the prefix.
        for (unsigned i = 0; i < size; ++i) {
            out += digits[digest[i] >> 4];
            out += digits[digest[i] & 15];
        }
        return out;
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> _ctx;
};

// Decides by name for the side files and by content for the database itself, so a store is
// recognised whatever it is called. A name that consists of nothing but the suffix does not count
// as a side file.
bool IsSqliteStore(const fs::path& path) {
    const std::string name = path.filename().string();
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (name.size() > std::strlen(suffix) && name.ends_with(suffix))
            return true;
    std::ifstream in(path, std::ios::binary);
    char magic[16] = {};
    in.read(magic, sizeof magic);
    // The explicit length 16 keeps the header's closing zero byte in the comparison; built from
    // the bare literal, the view would end before it. A file shorter than 16 bytes is not a store.
    return in.gcount() == 16 && std::string_view(magic, 16) == std::string_view("SQLite format 3\0", 16);
}

} // namespace run_facts

std::string RunFacts::ContentHash(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.push_back(fs::relative(it->path(), folder, ec).generic_string());
    // Directory iteration promises no order, so without sorting the same content could hash
    // differently on two machines.
    std::sort(names.begin(), names.end());
    run_facts::Sha256 hash;
    for (const std::string& name : names) {
        const auto bytes = engine::FileSystem::ReadAllText(engine::FileSystem::Join(folder, name));
        // Name and size, each closed by a zero byte, mark where one file ends and the next begins.
        // File "a" holding "bc" and file "ab" holding "c" would otherwise both feed in "abc".
        hash.Add(name);
        hash.Add(std::string_view("\0", 1));
        hash.Add(std::to_string(bytes ? bytes->size() : 0));
        hash.Add(std::string_view("\0", 1));
        if (bytes)
            hash.Add(*bytes);
    }
    return hash.Text();
}

std::string RunFacts::BuildRevision() {
    return BuildRevisionText();
}

std::string RunFacts::FileDigest(const std::string& path) {
    const auto bytes = engine::FileSystem::ReadAllText(path);
    if (!bytes)
        return "none";
    run_facts::Sha256 hash;
    hash.Add(*bytes);
    return hash.Text();
}

bool RunFacts::SnapshotDataFolder(const std::string& folder,
                                  std::vector<engine::InputRecording::StoredFile>& files,
                                  std::string& error) {
    namespace fs = std::filesystem;
    files.clear();
    std::error_code ec;
    std::vector<fs::path> paths;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !run_facts::IsSqliteStore(it->path()))
            paths.push_back(it->path());
    // Sorted so that the same folder yields the same list, and the same first error, on each run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const std::string name = path.filename().string();
        // Temporary files of an interrupted save are nothing the game reads.
        if (name.find(".tmp-") != std::string::npos)
            continue;
        if (!engine::InputRecording::ValidName(name)) {
            error = "the data folder holds '" + name + "', a name a recording cannot keep";
            return false;
        }
        // One byte more than the limit is asked for, which is enough to tell a file exactly at the
        // limit from a larger one without loading all of the latter.
        const auto bytes =
            engine::FileSystem::ReadAllText(path.string(), engine::InputRecording::kMaxStoredFileBytes + 1);
        if (!bytes) {
            error = "cannot read '" + path.string() + "'";
            return false;
        }
        if (bytes->size() > engine::InputRecording::kMaxStoredFileBytes) {
            error = "'" + path.string() + "' is larger than a recording holds";
            return false;
        }
        files.push_back({name, *bytes});
    }
    if (files.size() > engine::InputRecording::kMaxStoredFiles) {
        error = "the data folder holds more files than a recording keeps";
        return false;
    }
    return true;
}

bool RunFacts::RestoreDataFolder(const std::string& folder,
                                 const std::vector<engine::InputRecording::StoredFile>& files,
                                 std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Checked before anything is created or written. A folder that exists but cannot be examined
    // is refused too, since is_empty then reports false.
    if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
        error = "the data folder '" + folder +
                "' is not empty; a replay starts from the recording's own save and never writes over another";
        return false;
    }
    if (!engine::FileSystem::CreateDirectories(folder)) {
        error = "cannot create the data folder '" + folder + "'";
        return false;
    }
    for (const auto& file : files) {
        if (!engine::InputRecording::ValidName(file.name)) {
            error = "the recording stores a file named '" + file.name + "'";
            return false;
        }
        if (!engine::FileSystem::WriteAllTextAtomic(engine::FileSystem::Join(folder, file.name),
                                                    file.bytes)) {
            error = "cannot write '" + file.name + "' into '" + folder + "'";
            return false;
        }
    }
    return true;
}

void RunFacts::RunCalendarOnGameClock(engine::Engine& engine, int64_t startUnixSeconds) {
    engine::DateTime::SetClockOffset(std::chrono::seconds(0));
    // The callback holds the engine by reference, so RestoreCalendar has to run before the engine
    // is destroyed. Elapsed time is rounded down to whole seconds: 2.9 seconds into the run the
    // calendar reads the start plus 2.
    engine::DateTime::SetClockOverride([&engine, startUnixSeconds] {
        const auto elapsed = static_cast<int64_t>(std::floor(engine.time().unscaledTime));
        return engine::DateTime::FromUnixSeconds(startUnixSeconds + elapsed).ToTimePoint();
    });
}

void RunFacts::RestoreCalendar() {
    engine::DateTime::ClearClockOverride();
}

int64_t RunFacts::LocalUtcOffset(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset in force at that very moment, daylight saving included; a zone two hours ahead of
    // UTC gives 7200.
    return local.tm_gmtoff;
}

bool RunFacts::UseUtcOffset(int64_t seconds) {
    constexpr int64_t kLargestOffset = 18 * 3600;
    if (seconds < -kLargestOffset || seconds > kLargestOffset)
        return false;
    // A POSIX zone of a fixed offset: its name in angle brackets, then the offset west of UTC.
    const int64_t west = -seconds;
    const int64_t magnitude = west < 0 ? -west : west;
    char zone[48];
    // POSIX counts the offset as positive to the west, so the sign after the name is the reverse
    // of the one inside it. For 19800 seconds, five and a half hours east, the text is
    // "<+0530>-05:30:00".
    std::snprintf(zone, sizeof zone, "<%c%02d%02d>%c%02d:%02d:%02d", seconds < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 3600), static_cast<int>(magnitude / 60 % 60),
                  west < 0 ? '-' : '+', static_cast<int>(magnitude / 3600),
                  static_cast<int>(magnitude / 60 % 60), static_cast<int>(magnitude % 60));
    setenv("TZ", zone, 1);
    // Makes the C library read the new TZ value, so that later local time conversions use it.
    tzset();
    return true;
}

} // namespace app
