/*
 * Moves a database out of the way under the first numbered name that is wholly free, taking its
 * companion files along. The probing, the renames and the folder flush run in that order within
 * one call, and no state is kept between calls.
 */
#include "platform/store/store_files.h"

#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform::store_files {
namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// A leftover companion alone makes a name taken: with only "x.corrupt-1-wal" on disk,
// "x.corrupt-1" is refused and N becomes 2.
bool AnyExists(const fs::path& base) {
    if (Exists(base) || Exists(WithSuffix(base, "-shm"))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(base, suffix))) return true;
    }
    return false;
}

}  // namespace

bool Exists(const fs::path& path) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    // A missing entry may also set the error code, so that one error falls through to the type
    // test.
    if (error && error != std::errc::no_such_file_or_directory) return true;
    return status.type() != fs::file_type::not_found;
}

fs::path MoveAside(const fs::path& database, std::string& error) {
    // A bound keeps a folder full of old copies from turning this into an endless loop.
    constexpr int kMaxCopies = 10000;
    fs::path target;
    for (int n = 1; n <= kMaxCopies && target.empty(); ++n) {
        const fs::path candidate = WithSuffix(database, ".corrupt-" + std::to_string(n));
        if (!AnyExists(candidate)) target = candidate;
    }
    if (target.empty()) {
        error = "no free \".corrupt-N\" name beside it";
        return {};
    }

    std::error_code code;
    // The database goes first, so a failure here returns with its companions still beside it.
    fs::rename(database, target, code);
    if (code) {
        error = code.message();
        return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(database, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), code);
        if (code) error += (error.empty() ? "" : "; ") + companion.string() + " stayed: " + code.message();
    }
    fs::remove(WithSuffix(database, "-shm"), code);
    // Suffixes change only the last path component, so one flush after the renames covers them
    // all.
    SyncFolder(database.parent_path());
    return target;
}

void SyncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    // A bare file name has an empty parent path, which means the current folder.
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
#else
    (void)folder;
#endif
}

}  // namespace platform::store_files
