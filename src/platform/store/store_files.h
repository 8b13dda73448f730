#pragma once

#include <filesystem>
#include <string>

namespace platform::store_files {

/// The files SQLite keeps beside a database: they belong to it and must move with it.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-journal"};

/// Renames `database` and its "-wal"/"-journal" to `database.corrupt-N` (and `...corrupt-N-wal`, so
/// the pair still opens together), with the smallest N that overwrites nothing, and drops its "-shm",
/// which SQLite rebuilds. Returns the new path of `database`, or an empty path with `error` set when
/// the database itself could not be moved. A companion that fails to move is named in `error` while
/// the call still succeeds.
[[nodiscard]] std::filesystem::path MoveAside(const std::filesystem::path& database, std::string& error);

/// Makes a rename or a new file in `folder` survive a power cut (POSIX; a no-op elsewhere).
void SyncFolder(const std::filesystem::path& folder);

/// True when `path` names something on disk, a dangling link included. An entry that cannot be
/// examined counts as present, so it is never chosen as a free name.
[[nodiscard]] bool Exists(const std::filesystem::path& path);

}  // namespace platform::store_files
