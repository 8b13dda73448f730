#include <sqlite3.h>

#include <cctype>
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
constexpr const char* kHasTableSql =
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'settings'";
// A lock held by another copy of the game is waited for this long before the open gives up.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict {
    Ready,
    Unusable,     // the file itself is at fault: move it aside and start afresh
    GiveUp,       // the file may be fine (locked, disk full, out of memory): leave it alone
    CannotWrite,  // the file may be fine but cannot be written here: read it without writing
};

struct Attempt {
    Verdict verdict = Verdict::GiveUp;
    std::string reason;
    sqlite3* db = nullptr;
    SqliteSettings::Statements statements;
    bool readOnly = false;
};

// Codes that say "not here, not by you" rather than "not a database".
bool IsCannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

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

Attempt Fail(Attempt& attempt, Verdict verdict, int code, std::string reason) {
    attempt.verdict = verdict;
    attempt.reason = std::move(reason);
    attempt.reason += ": ";
    attempt.reason += attempt.db != nullptr ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(code);
    // Statements prepared for the shape check would keep the connection from closing.
    SqliteSettings::Statements& s = attempt.statements;
    for (sqlite3_stmt** statement : {&s.select, &s.upsert, &s.remove, &s.removeAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    return std::move(attempt);
}

Attempt Fail(Attempt& attempt, int code, std::string reason) {
    return Fail(attempt, Judge(code), code, std::move(reason));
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

// The integrity check and the table's shape: what decides whether a file is damaged. On a
// read-only connection an error that only says "cannot write" keeps the verdict `CannotWrite`,
// so the caller can try another way of reading before it calls the file damaged.
bool CheckContents(Attempt& attempt, Verdict ifCannotRead) {
    std::string text;
    int code = FirstText(attempt.db, "PRAGMA quick_check", text);
    if (code != SQLITE_OK) {
        Fail(attempt, IsCannotWrite(code) ? ifCannotRead : Judge(code), code, "is not a readable database");
        return false;
    }
    if (text != "ok") {
        attempt.verdict = Verdict::Unusable;
        attempt.reason = "failed its integrity check: " + text;
        sqlite3_close(attempt.db);
        attempt.db = nullptr;
        return false;
    }
    return true;
}

bool PrepareStatements(Attempt& attempt) {
    std::string error;
    if (SqliteSettings::Prepare(attempt.db, attempt.statements, error)) return true;
    attempt.verdict = Verdict::Unusable;
    attempt.reason = "holds a \"settings\" table of another shape: " + error;
    sqlite3_close(attempt.db);
    attempt.db = nullptr;
    return false;
}

// URI file names are on in common SQLite builds; a folder literally called "file:..." must stay a path.
std::string PlainName(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(PlainName(path).c_str(), &attempt.db, flags, nullptr);
    if (code != SQLITE_OK) return Fail(attempt, code, "could not be opened");
    // SQLite quietly falls back to reading a file it may not write (its mode, a read-only mount).
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        return Fail(attempt, Verdict::CannotWrite, SQLITE_READONLY, "cannot be written");
    }
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    // Closing the last connection would fold the WAL into the main file and delete it. A file that
    // fails its check must be moved aside as it was found, WAL and all, so that stays off until the
    // file has passed.
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first statement reads the schema: a WAL file in a folder that cannot be written (no room
    // for the readers' "-shm") fails here already; the read-only route then judges the file.
    if ((code = sqlite3_exec(attempt.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return Fail(attempt, IsCannotWrite(code) ? Verdict::CannotWrite : Judge(code), code,
                    "could not be opened");
    }
    // The check reads every page before anything writes, so a damaged file is moved aside as it was.
    if (!CheckContents(attempt, Verdict::CannotWrite)) return attempt;
    // So is another program's table: a file moved aside must be as it was found, not switched to WAL.
    std::string text;
    if ((code = FirstText(attempt.db, kHasTableSql, text)) != SQLITE_OK) {
        return Fail(attempt, IsCannotWrite(code) ? Verdict::CannotWrite : Judge(code), code,
                    "is not a readable database");
    }
    if (!text.empty() && !PrepareStatements(attempt)) return attempt;
    // From here the file is a sound database: a refusal to write is the folder's or the mount's.
    if ((code = FirstText(attempt.db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) {
        return Fail(attempt, IsCannotWrite(code) ? Verdict::CannotWrite : Judge(code), code,
                    "could not be opened for writing");
    }
    if (text != "wal") {
        // Some file systems cannot share WAL memory; the rollback journal with FULL is as durable.
        code = sqlite3_exec(attempt.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return Fail(attempt, IsCannotWrite(code) ? Verdict::CannotWrite : Judge(code), code,
                        "could not be opened for writing");
        }
    }
    if ((code = sqlite3_exec(attempt.db, kSchemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Fail(attempt, IsCannotWrite(code) ? Verdict::CannotWrite : Judge(code), code,
                    "could not hold settings");
    }
    if (attempt.statements.select == nullptr && !PrepareStatements(attempt)) return attempt;
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.verdict = Verdict::Ready;
    return attempt;
}

// "file:" URI of `path`, every byte outside the unreserved set escaped.
std::string FileUri(const fs::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    for (const char c : (error ? path : absolute).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?" + query;
}

// `ifCannotRead`: the verdict when reading fails only for want of somewhere to write.
Attempt OpenForReading(const std::string& uri, Verdict ifCannotRead) {
    Attempt attempt;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(uri.c_str(), &attempt.db, flags, nullptr);
    if (code != SQLITE_OK) return Fail(attempt, code, "could not be opened for reading");
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
    if (!CheckContents(attempt, ifCannotRead)) return attempt;
    std::string table;
    if (FirstText(attempt.db, kHasTableSql, table) != SQLITE_OK || table.empty()) {
        attempt.verdict = Verdict::GiveUp;
        attempt.reason = "cannot be written and holds no settings";
        sqlite3_close(attempt.db);
        attempt.db = nullptr;
        return attempt;
    }
    if (!PrepareStatements(attempt)) return attempt;
    attempt.verdict = Verdict::Ready;
    attempt.readOnly = true;
    return attempt;
}

// A sound file that cannot be written is read as it is. Readers of a WAL file share memory in a
// "-shm" beside it; where none can be made and there is no WAL to read, the file is read as
// immutable, which needs none.
Attempt TryOpenForReading(const fs::path& database) {
    Attempt attempt = OpenForReading(FileUri(database, "mode=ro"), Verdict::CannotWrite);
    if (attempt.verdict != Verdict::CannotWrite) return attempt;
    fs::path wal = database;
    wal += "-wal";
    std::error_code error;
    const bool walHoldsData = store_files::Exists(wal) && (fs::file_size(wal, error) > 0 || error);
    if (!walHoldsData) attempt = OpenForReading(FileUri(database, "immutable=1"), Verdict::GiveUp);
    if (attempt.verdict == Verdict::CannotWrite) {
        attempt.verdict = Verdict::GiveUp;
        attempt.reason = "cannot be written, nor read without writing beside it: " + attempt.reason;
    }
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
    if (attempt.verdict == Verdict::CannotWrite && existed) attempt = TryOpenForReading(database);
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
    // Once here rather than on every write.
    if (attempt.readOnly) {
        log.Error("Stored settings: " + Quote(database) +
                  " cannot be written; its progress is read as it is and changes will not be saved");
    }
    return std::make_unique<SqliteSettings>(attempt.db, attempt.statements, database.string(), log,
                                            attempt.readOnly);
}

}  // namespace platform
