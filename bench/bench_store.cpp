// Stored settings against raw SQLite on the same file: the raw statements are the floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"

namespace {

// The keys end in 0 to 199, so the reads of 142 below hit and those of 9999 miss.
constexpr int kKeys = 200;

// A temporary folder that lives as long as its scope. Declare it before the store that uses it, so
// that the store is destroyed first and the files are deleted after it.
class Folder final {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dartblade-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer; on failure `path` stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::unique_ptr<platform::StoredSettings> FilledStore(const Folder& folder, platform::Log& log) {
    auto store = platform::StoredSettings::Open(folder.path, log);
    for (int i = 0; i < kKeys; ++i)
        store->SetInt("AteScroll" + std::to_string(i), i);
    return store;
}

void StoreGetIntHit(benchmark::State& state) {
    Folder folder;
    platform::Log log;
    auto store = FilledStore(folder, log);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt("AteScroll142"));
}
BENCHMARK(StoreGetIntHit);

void StoreGetIntMiss(benchmark::State& state) {
    Folder folder;
    platform::Log log;
    auto store = FilledStore(folder, log);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt("AteScroll9999", 1));
}
BENCHMARK(StoreGetIntMiss);

void BaselineRawSelect(benchmark::State& state) {
    Folder folder;
    platform::Log log;
    // The temporary store is destroyed at the end of this statement, so it is gone before the raw
    // connection opens its file.
    const std::string path = FilledStore(folder, log)->Path();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* select = nullptr;
    // Prepared once outside the loop, so the timing covers bind, step and reset but no SQL
    // parsing.
    sqlite3_prepare_v3(db, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                       &select, nullptr);
    for (auto _ : state) {
        // SQLITE_STATIC lets SQLite use the literal without copying it, which is fine because a
        // literal outlives the statement.
        sqlite3_bind_text(select, 1, "AteScroll142", -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
        // A stepped statement must be reset before it can be bound again in the next iteration.
        sqlite3_reset(select);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BaselineRawSelect);

void StoreSetIntDurable(benchmark::State& state) {
    Folder folder;
    platform::Log log;
    auto store = FilledStore(folder, log);
    // Counts up so that each write stores a new value.
    int coins = 0;
    for (auto _ : state)
        store->SetInt("Coins", ++coins);
}
// Wall-clock time, because waiting for the disk hardly shows in CPU time.
BENCHMARK(StoreSetIntDurable)->UseRealTime();

// The same upsert on a raw connection; `synchronous` 2 is FULL (what the store uses), 1 is NORMAL
// (a power cut may drop the last commits), to show what the fsync per write costs.
void BaselineRawUpsert(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder.path + "/raw.db").c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::string pragmas =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::to_string(state.range(0)) +
        "; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
    // Runs the three statements in order. The folder is new for each call, so the table cannot
    // exist yet.
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(
        db,
        "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    int coins = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "Coins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++coins);
        // With no open transaction, each step commits by itself. The first inserts the row and
        // later ones take the conflict branch and update it.
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BaselineRawUpsert)->Arg(2)->Arg(1)->UseRealTime();

void StoreOpenWithCheck(benchmark::State& state) {
    Folder folder;
    platform::Log log;
    FilledStore(folder, log);
    // The returned store is a temporary, so each iteration times closing it as well as opening it.
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::StoredSettings::Open(folder.path, log));
}
BENCHMARK(StoreOpenWithCheck)->UseRealTime();

}  // namespace
