/*
 * Puts damaged, foreign or stray files where the store keeps progress.db, opens a StoredSettings
 * over them and checks what became of each. A file that cannot be used must end up under a
 * numbered .corrupt name with its bytes unchanged, while an empty store takes its place and one
 * error is logged. A healthy file must keep its values whatever lies beside it. Helpers build the
 * healthy and crashed databases as raw bytes, which the tests alter and write back before the
 * store opens.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"
#include "platform/store/stored_settings.h"

namespace {

namespace fs = std::filesystem;
using platform::StoredSettings;
using store_test::CapturedLog;
using store_test::ReadBytes;
using store_test::SameBytes;
using store_test::TempFolder;
using store_test::WriteBytes;

// SQLite's default page size. The damage is cut at multiples of it, so the cases land where their
// names say only while the store's files use this size.
constexpr std::size_t kPage = 4096;

// Enough rows for the file to span many pages, so damage can land in the middle of the data.
void FillStore(const std::string& folder) {
    platform::Log quiet;
    auto store = StoredSettings::Open(folder, quiet);
    ASSERT_NE(store, nullptr);
    // The values alone take 400 * 200 = 80000 bytes, more than 19 pages. The letter follows the
    // index: key399 holds 'j', as 399 % 26 is 9.
    for (int i = 0; i < 400; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->SetInt("Coins", 500);
}

// The same seed gives the same bytes on every run, so a failing case can be repeated; callers pass
// different seeds to get different garbage.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;  // healthy file bytes -> damaged bytes
};

// Built once, on the first call. The cuts subtract from an unsigned size, so the input must be
// longer than a page plus 1000 bytes, which FillStore provides. Halving works in whole pages: a
// file of 21 pages keeps 21 / 2 = 10, or 40960 bytes.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> table = {
        {"garbage over the whole file", [](const std::string& b) { return RandomBytes(b.size(), 1); }},
        {"garbage over the header", [](const std::string& b) { return RandomBytes(100, 2) + b.substr(100); }},
        {"zeros after the first page",
         [](const std::string& b) { return b.substr(0, kPage) + std::string(b.size() - kPage, '\0'); }},
        {"garbage inside the first page",
         [](const std::string& b) {
             // The first 100 bytes are SQLite's file header. With them intact the file still
             // passes for a database, and the damage shows only when the rest of the page, which
             // holds the schema, is read.
             return b.substr(0, 100) + RandomBytes(kPage - 100, 3) + b.substr(kPage);
         }},
        {"truncated inside the header", [](const std::string& b) { return b.substr(0, 50); }},
        {"truncated to half its pages",
         [](const std::string& b) { return b.substr(0, b.size() / kPage / 2 * kPage); }},
        {"last page cut off", [](const std::string& b) { return b.substr(0, b.size() - kPage); }},
        {"cut inside a page", [](const std::string& b) { return b.substr(0, b.size() - kPage - 1000); }},
        {"a text file", [](const std::string&) { return std::string("Coins=500\nLevelHighest=3\n"); }},
    };
    return table;
}

// After a damaged file is dealt with, the store in its place must be empty, usable and clean.
void ExpectFreshStore(StoredSettings& store) {
    // Both keys exist in the data that FillStore and LiveDatabase write, so finding either would
    // mean old rows leaked into the new store.
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("key1"));
    // A write and a read back show that the store works; the value 2 is also what a later open
    // looks for.
    store.SetInt("LevelHighest", 2);
    EXPECT_EQ(store.GetInt("LevelHighest"), 2);
}

TEST(StoredSettingsRecovery, ADamagedFileIsKeptBesideAFreshStore) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        FillStore(folder.Path());
        const std::string database = folder.File("progress.db");
        // With a WAL left over, the main file would lack the latest commits, and SQLite could
        // repair the damage from the WAL.
        ASSERT_FALSE(fs::exists(database + "-wal")) << "closing should fold the WAL into the file";
        const std::string damaged = damage.apply(ReadBytes(database));
        WriteBytes(database, damaged);

        CapturedLog log;
        {
            // The inner block closes this store before the files are compared and the folder is
            // opened again.
            auto store = StoredSettings::Open(folder.Path(), log.log);
            ASSERT_NE(store, nullptr);
            ExpectFreshStore(*store);
        }
        const std::string kept = database + ".corrupt-1";
        EXPECT_TRUE(SameBytes(ReadBytes(kept), damaged)) << "the bad file must be kept exactly as found";
        ASSERT_EQ(log.Errors(), 1);
        // The one error has to name both the damaged file and the place where it was kept, each in
        // quotes.
        const std::string& line = log.capture->Lines().front().text;
        EXPECT_NE(line.find("\"" + database + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + kept + "\""), std::string::npos) << line;

        // Recovery happens once: the second open finds a good file, logs nothing and reads what
        // the fresh store saved.
        CapturedLog again;
        auto reopened = StoredSettings::Open(folder.Path(), again.log);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("LevelHighest"), 2);
        EXPECT_EQ(again.Errors(), 0);
    }
}

TEST(StoredSettingsRecovery, AnEarlierCopyIsNeverOverwritten) {
    TempFolder folder;
    const std::string database = folder.File("progress.db");
    WriteBytes(database + ".corrupt-1", "kept by a player");
    WriteBytes(database + ".corrupt-2-wal", "a stray companion also reserves its number");
    // Numbers 1 and 2 are taken, the second by a lone companion file, so the two rounds must use 3
    // and 4.
    for (int round = 0; round < 2; ++round) {
        WriteBytes(database, "garbage " + std::to_string(round));
        CapturedLog log;
        // The store is a temporary that is closed at the end of this statement, before the next
        // round writes garbage over its file.
        ASSERT_NE(StoredSettings::Open(folder.Path(), log.log), nullptr);
        EXPECT_EQ(log.Errors(), 1);
    }
    EXPECT_EQ(ReadBytes(database + ".corrupt-1"), "kept by a player");
    EXPECT_EQ(ReadBytes(database + ".corrupt-3"), "garbage 0");
    EXPECT_EQ(ReadBytes(database + ".corrupt-4"), "garbage 1");
}

// Both members hold file contents, not paths.
struct LiveFiles {
    std::string database;
    std::string wal;
};

// A crash snapshot: a filled database whose latest commit ("Coins" = 999) is still only in its WAL.
LiveFiles LiveDatabase(const TempFolder& scratch) {
    sqlite3* db = nullptr;
    const std::string path = scratch.File("live.db");
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The TRUNCATE checkpoint moves the 300 rows into the database file and empties the WAL.
    // Automatic checkpoints are then turned off, so the last INSERT stays in the WAL alone.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                 "  INSERT INTO settings SELECT 'key' || i, printf('%.200c', 'x') FROM n;"
                 "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0;"
                 "INSERT INTO settings VALUES('Coins', 999);",
                 nullptr, nullptr, nullptr);
    // Read while the connection is open, because closing it would fold the WAL into the database
    // and delete it.
    LiveFiles files{ReadBytes(path), ReadBytes(path + "-wal")};
    sqlite3_close(db);
    // 300 rows of 200 characters are 60000 bytes, well over 40960. The WAL holds at least one
    // whole page plus its headers, hence more than one page.
    EXPECT_GT(files.database.size(), 10 * kPage);
    EXPECT_GT(files.wal.size(), kPage);
    return files;
}

// A WAL belongs to its database: if the pair is bad, both are kept together, and the fresh store
// must not pick up rows from the old WAL.
TEST(StoredSettingsRecovery, AWalMovesWithItsBadFile) {
    TempFolder scratch;
    const LiveFiles live = LiveDatabase(scratch);
    struct Pair {
        const char* name;
        std::string database;
        std::string wal;
    };
    // The first pair keeps page one of the database and a valid WAL, so the old commits could
    // still be replayed; in the second neither file is readable.
    const std::vector<Pair> pairs = {
        {"a live WAL beside a scribbled file",
         live.database.substr(0, kPage) + RandomBytes(live.database.size() - kPage, 4), live.wal},
        {"a garbage WAL beside a garbage file", RandomBytes(8 * kPage, 5), RandomBytes(3 * kPage, 6)},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        TempFolder folder;
        const std::string database = folder.File("progress.db");
        WriteBytes(database, pair.database);
        WriteBytes(database + "-wal", pair.wal);
        // The -shm file is only an index that SQLite can rebuild from the WAL, so unlike the other
        // two it is not kept.
        WriteBytes(database + "-shm", RandomBytes(32768, 7));

        CapturedLog log;
        {
            auto store = StoredSettings::Open(folder.Path(), log.log);
            ASSERT_NE(store, nullptr);
            // "Coins" was only in the old WAL, so its absence shows that the WAL was not replayed
            // into the new store; "key7" below stands for the rows of the main file.
            ExpectFreshStore(*store);
            EXPECT_FALSE(store->HasKey("key7"));
        }
        // The database and its WAL are reported as one event, not as two.
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(SameBytes(ReadBytes(database + ".corrupt-1"), pair.database));
        EXPECT_TRUE(SameBytes(ReadBytes(database + ".corrupt-1-wal"), pair.wal));
        EXPECT_FALSE(fs::exists(database + ".corrupt-1-shm"));
    }
}

// SQLite plays a hot rollback journal back (or drops one without a valid header) before anything
// else reads the file, so a garbage journal beside a garbage file leaves nothing stale behind.
TEST(StoredSettingsRecovery, AGarbageJournalDoesNotOutliveItsBadFile) {
    TempFolder folder;
    const std::string database = folder.File("progress.db");
    WriteBytes(database, RandomBytes(8 * kPage, 8));
    WriteBytes(database + "-journal", RandomBytes(2 * kPage, 9));

    CapturedLog log;
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    ExpectFreshStore(*store);
    EXPECT_EQ(log.Errors(), 1);
    // The store is still open here but commits through a WAL, so a journal found now would be the
    // garbage one.
    EXPECT_FALSE(fs::exists(database + "-journal"));
    EXPECT_TRUE(fs::exists(database + ".corrupt-1"));
}

// Beside a healthy file, stray companions are SQLite's business: their checksums fail and they are
// ignored, so nothing is moved and no value is lost.
TEST(StoredSettingsRecovery, GarbageCompanionsOfAHealthyFileLoseNothing) {
    // One companion at a time. FillStore has closed its store by then, so the garbage is not
    // written over a file in use.
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        SCOPED_TRACE(suffix);
        TempFolder folder;
        FillStore(folder.Path());
        const std::string database = folder.File("progress.db");
        WriteBytes(database + suffix, RandomBytes(3 * kPage, 10));

        CapturedLog log;
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins"), 500);
        // The last of the bulk rows, so together with "Coins" it covers the end of what was
        // written.
        EXPECT_EQ(store->GetString("key399"), std::string(200, 'a' + 399 % 26));
        EXPECT_EQ(log.Errors(), 0);
        EXPECT_FALSE(fs::exists(database + ".corrupt-1"));
    }
}

TEST(StoredSettingsRecovery, AFileThatIsNotOursIsMovedAside) {
    // Each make receives the path where the store expects its database and has to leave something
    // there.
    struct Foreign {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Foreign> cases = {
        {"a database with another settings table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // A valid database with a table of the right name, so neither a header check nor a
             // look for the table is enough: its columns differ.
             sqlite3_exec(db, "CREATE TABLE settings(name, amount); INSERT INTO settings VALUES('a', 1);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a STRICT settings table whose value takes only integers",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // Here the column names match too, but STRICT makes SQLite refuse text that is not a
             // number in an INTEGER column, so SetString could not work. The check has to consider
             // the column's type as well.
             sqlite3_exec(db,
                          "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER) STRICT;"
                          "INSERT INTO settings VALUES('Coins', 5);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    };
    for (const Foreign& foreign : cases) {
        SCOPED_TRACE(foreign.name);
        TempFolder folder;
        const std::string database = folder.File("progress.db");
        foreign.make(database);
        // A folder has no bytes to compare, so it leaves this empty and skips the comparison
        // below.
        const std::string before = fs::is_regular_file(database) ? ReadBytes(database) : "";

        CapturedLog log;
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        ExpectFreshStore(*store);
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(fs::exists(database + ".corrupt-1"));
        if (!before.empty()) {
            EXPECT_TRUE(SameBytes(ReadBytes(database + ".corrupt-1"), before)) << "kept as it was found";
            EXPECT_FALSE(fs::exists(database + ".corrupt-1-wal")) << "not switched to WAL first";
        }
    }
}

}  // namespace
