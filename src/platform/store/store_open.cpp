#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log/log.h"
#include "platform/store/sqlite_settings.h"
#include "platform/store/store_files.h"
#include "platform/store/stored_settings.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Durability choice: WAL with synchronous=FULL. Each commit appends to the WAL and fsyncs it once,
// so a write is on disk when its call returns and a crash at any instant leaves either the old or
// the new value. A rollback journal with FULL is just as safe but costs three or four fsyncs per
// commit (journal, database, journal removal), and every setting the game changes is a commit.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// A lock held by another copy of the game is waited for this long before the open gives up.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict {
    Ready,
    Unusable,  // the file itself is at fault: move it aside and start afresh
    GiveUp,    // the file may be fine (locked, disk full, out of memory): leave it alone
};

struct Attempt {
    Verdict verdict = Verdict::GiveUp;
    std::string reason;
    sqlite3* db = nullptr;
    SqliteSettings::Statements statements;
};

Verdict Judge(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
            return Verdict::GiveUp;
        default:
            break;
    }
    switch (code) {
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
        case SQLITE_IOERR_SHMLOCK:
            return Verdict::GiveUp;  // the folder's file system, not the file
        default:
            return Verdict::Unusable;
    }
}

Attempt Fail(Attempt& attempt, int code, std::string reason) {
    attempt.verdict = Judge(code);
    attempt.reason = std::move(reason);
    attempt.reason += ": ";
    attempt.reason += attempt.db != nullptr ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(code);
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    return std::move(attempt);
}

// Runs `sql` and returns the first column of its first row, or the error code.
int FirstText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* row = sqlite3_column_text(statement, 0);
            text = row != nullptr ? reinterpret_cast<const char*>(row) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    // URI file names are on in common SQLite builds; a folder literally called "file:..." must stay a path.
    const std::string name = path.rfind("file:", 0) == 0 ? "./" + path : path;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(name.c_str(), &attempt.db, flags, nullptr);
    if (code != SQLITE_OK) return Fail(attempt, code, "could not be opened");
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    // Closing the last connection would fold the WAL into the main file and delete it. A file that
    // fails its check must be moved aside as it was found, WAL and all, so that stays off until the
    // file has passed.
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string text;
    if ((code = sqlite3_exec(attempt.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return Fail(attempt, code, "could not be opened");
    }
    // The check reads every page before anything writes, so a damaged file is moved aside as it was.
    if ((code = FirstText(attempt.db, "PRAGMA quick_check", text)) != SQLITE_OK) {
        return Fail(attempt, code, "is not a readable database");
    }
    if (text != "ok") {
        attempt.verdict = Verdict::Unusable;
        attempt.reason = "failed its integrity check: " + text;
        sqlite3_close(attempt.db);
        attempt.db = nullptr;
        return attempt;
    }
    if ((code = FirstText(attempt.db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) {
        return Fail(attempt, code, "could not be opened for writing");
    }
    if (text != "wal") {
        // Some file systems cannot share WAL memory; the rollback journal with FULL is as durable.
        code = sqlite3_exec(attempt.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Fail(attempt, code, "could not be opened for writing");
    }
    if ((code = sqlite3_exec(attempt.db, kSchemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(attempt, code, "could not hold settings");
    }
    std::string error;
    if (!SqliteSettings::Prepare(attempt.db, attempt.statements, error)) {
        attempt.verdict = Verdict::Unusable;
        attempt.reason = "holds a \"settings\" table of another shape: " + error;
        sqlite3_close(attempt.db);
        attempt.db = nullptr;
        return attempt;
    }
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.verdict = Verdict::Ready;
    return attempt;
}

bool IsPlainFileName(const std::string& fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string::npos;
}

std::string Quote(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::string& folder, Log& log,
                                                     const std::string& fileName) {
    if (!IsPlainFileName(fileName)) {
        log.Error("Stored settings: \"" + fileName + "\" is not a plain file name; the store must live in " +
                  Quote(folder));
        return nullptr;
    }
    const fs::path folderPath(folder);
    const fs::path database = folderPath / fileName;
    if (!folder.empty()) {
        std::error_code code;
        fs::create_directories(folderPath, code);
        if (code) {
            log.Error("Stored settings: could not create the folder " + Quote(folderPath) + ": " +
                      code.message());
            return nullptr;
        }
    }

    const bool existed = store_files::Exists(database);
    Attempt attempt = TryOpen(database.string());
    if (attempt.verdict == Verdict::Unusable && existed) {
        std::string moveError;
        const fs::path movedTo = store_files::MoveAside(database, moveError);
        if (movedTo.empty()) {
            log.Error("Stored settings: " + Quote(database) + " " + attempt.reason +
                      "; could not move it aside (" + moveError + "), so no store is open");
            return nullptr;
        }
        std::string line = "Stored settings: " + Quote(database) + " " + attempt.reason + "; moved it to " +
                           Quote(movedTo) + " and started a fresh store";
        if (!moveError.empty()) line += " (" + moveError + ")";
        log.Error(line);
        attempt = TryOpen(database.string());
    }
    if (attempt.verdict != Verdict::Ready) {
        log.Error("Stored settings: " + Quote(database) + " " + attempt.reason + "; no store is open");
        return nullptr;
    }
    if (!existed) store_files::SyncFolder(folderPath);
    // SQLite quietly opens a file it may not write as read-only; say so once rather than on every write.
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        log.Error("Stored settings: " + Quote(database) + " is read-only; changes will not be saved");
    }
    return std::make_unique<SqliteSettings>(attempt.db, attempt.statements, database.string(), log);
}

}  // namespace platform
