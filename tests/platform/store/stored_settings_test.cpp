/*
 * Checks the settings store through its own calls and through the SQLite file beneath it. Several
 * tests write, let the store go out of scope, then open the same folder again, so the second round
 * of reads has to come from the file. Where commits or skipped writes matter, a raw sqlite3
 * connection reads or changes the same rows while the store is open. The captured log is the other
 * measure: ordinary use must leave no error line, while a refused open or a broken file must leave
 * a limited number.
 */
#include "platform/store/stored_settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"

namespace {

using platform::StoredSettings;
using store_test::CapturedLog;
using store_test::TempFolder;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// What one value reads as through each getter; defaults are 5, 0.5f and "dflt".
struct Conversion {
    const char* name;
    std::function<void(StoredSettings&)> write;  // writes key "v"
    // Expected from GetInt with default 5; a row that lists 5 here expects the stored value not to
    // convert.
    int asInt;
    float asFloat;
    std::string asString;
};

// Fractions are cut toward zero (2.75f reads as 2, -2.75f as -2) and floats beyond the int range
// clamp to its ends (1e20f reads as kIntMax). In the other direction kIntMax reads as
// 2147483648.0f, because a float has 24 significant bits and 2147483647 rounds up to the next
// value it can hold.
const std::vector<Conversion>& Conversions() {
    using std::string_literals::operator""s;
    // The s suffix on the NUL row matters: a plain literal converted to std::string would end at
    // the first zero byte and test only "a".
    static const std::vector<Conversion> table = {
        {"int", [](StoredSettings& s) { s.SetInt("v", 42); }, 42, 42.0f, "42"},
        {"negative int", [](StoredSettings& s) { s.SetInt("v", -7); }, -7, -7.0f, "-7"},
        {"int max", [](StoredSettings& s) { s.SetInt("v", kIntMax); }, kIntMax, 2147483648.0f, "2147483647"},
        {"int min", [](StoredSettings& s) { s.SetInt("v", kIntMin); }, kIntMin, -2147483648.0f,
         "-2147483648"},
        {"float", [](StoredSettings& s) { s.SetFloat("v", 2.75f); }, 2, 2.75f, "2.75"},
        {"negative float truncates toward zero", [](StoredSettings& s) { s.SetFloat("v", -2.75f); }, -2,
         -2.75f, "-2.75"},
        {"float shown shortest", [](StoredSettings& s) { s.SetFloat("v", 0.1f); }, 0, 0.1f, "0.1"},
        {"huge float saturates", [](StoredSettings& s) { s.SetFloat("v", 1e20f); }, kIntMax, 1e20f, "1e+20"},
        {"huge negative float saturates", [](StoredSettings& s) { s.SetFloat("v", -1e20f); }, kIntMin, -1e20f,
         "-1e+20"},
        {"infinity", [](StoredSettings& s) { s.SetFloat("v", kInf); }, kIntMax, kInf, "inf"},
        {"NaN reads as the defaults", [](StoredSettings& s) { s.SetFloat("v", std::nanf("")); }, 5, 0.5f,
         "dflt"},
        {"text is not a number", [](StoredSettings& s) { s.SetString("v", "hello"); }, 5, 0.5f, "hello"},
        {"numeric text stays text", [](StoredSettings& s) { s.SetString("v", "12"); }, 5, 0.5f, "12"},
        {"empty text", [](StoredSettings& s) { s.SetString("v", ""); }, 5, 0.5f, ""},
        {"text with NUL and UTF-8", [](StoredSettings& s) { s.SetString("v", "a\0b \xC3\xA9"s); }, 5, 0.5f,
         "a\0b \xC3\xA9"s},
        {"a later write replaces value and type",
         [](StoredSettings& s) {
             // Text goes in first so that a leftover type would show: the key must then read as 3
             // through the number getters too, not as their defaults.
             s.SetString("v", "first");
             s.SetInt("v", 3);
         },
         3, 3.0f, "3"},
    };
    return table;
}

// The three defaults match no converted value in the table, so a getter that falls back is never
// mistaken for one that converted. HasKey must hold even for NaN, where every getter gives its
// default: the key exists, only its value is unusable.
void ExpectReads(const StoredSettings& store, const Conversion& c) {
    EXPECT_TRUE(store.HasKey("v"));
    EXPECT_EQ(store.GetInt("v", 5), c.asInt);
    EXPECT_EQ(store.GetFloat("v", 0.5f), c.asFloat);
    EXPECT_EQ(store.GetString("v", "dflt"), c.asString);
}

TEST(StoredSettings, ValuesConvertBetweenTypesAndSurviveReopening) {
    for (const Conversion& c : Conversions()) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, since all rows write the same key and an earlier value could
        // hide a write that did nothing.
        TempFolder folder;
        CapturedLog log;
        {
            // The inner block ends this store before the folder is opened again.
            auto store = StoredSettings::Open(folder.Path(), log.log);
            ASSERT_NE(store, nullptr);
            c.write(*store);
            ExpectReads(*store, c);
        }
        auto reopened = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(reopened, nullptr);
        ExpectReads(*reopened, c);
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST(StoredSettings, MissingKeyGivesTheDefault) {
    TempFolder folder;
    CapturedLog log;
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("LevelHighest"));
    EXPECT_EQ(store->GetInt("LevelHighest", 1), 1);
    // Without a default argument the getters fall back to 0, 0.0f and the empty string.
    EXPECT_EQ(store->GetInt("LevelHighest"), 0);
    EXPECT_EQ(store->GetFloat("dartHolerUpgradeItemPower", -1.5f), -1.5f);
    EXPECT_EQ(store->GetFloat("dartHolerUpgradeItemPower"), 0.0f);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_EQ(store->GetString("name"), "");
    // Asking for an absent key is normal use and must not log an error.
    EXPECT_EQ(log.Errors(), 0);
}

// Keys reach SQL only as bound parameters, so quotes, wildcards and SQL text are ordinary bytes.
TEST(StoredSettings, EveryKeyIsItsOwnExactBytes) {
    using std::string_literals::operator""s;
    // Neighbours in the list are chosen to collide if keys were handled loosely: "Coins" and
    // "coins" under case folding, "a\0b" and "a" if a key were cut at its NUL. The empty key and
    // one of 10000 bytes must work as well.
    const std::vector<std::string> keys = {"Coins",
                                           "coins",
                                           "AteScroll142",
                                           "AteScroll14",
                                           "",
                                           "'; DROP TABLE settings; --",
                                           "\"",
                                           "%",
                                           "_",
                                           "a\0b"s,
                                           "a",
                                           "\xE2\x98\x85 star",
                                           std::string(10000, 'k')};
    TempFolder folder;
    CapturedLog log;
    {
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        // Each key gets its own number, 100 to 112. If "coins" overwrote "Coins", the latter would
        // read 101 instead of 100.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // Would be true if the lookup matched patterns, since "Coins" is stored.
    EXPECT_FALSE(store->HasKey("Coin%"));
    EXPECT_EQ(log.Errors(), 0);
}

TEST(StoredSettings, DeleteKeyRemovesOnlyThatKey) {
    TempFolder folder;
    CapturedLog log;
    {
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 120);
        store->SetFloat("swordUpgradeItemPower", 1.5f);
        store->DeleteKey("Coins");
        // Deleting a key that does not exist is allowed and must not log, which the error count at
        // the end confirms.
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("Coins"));
        // The default 100 differs from the deleted 120, so a stale value would show.
        EXPECT_EQ(store->GetInt("Coins", 100), 100);
    }
    // The deletion has to be in the file, not just in the first store's memory, and the other key
    // must have kept its value.
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetFloat("swordUpgradeItemPower"), 1.5f);
    EXPECT_EQ(log.Errors(), 0);
}

TEST(StoredSettings, DeleteAllEmptiesTheStoreForGoodAndWritesStillWork) {
    TempFolder folder;
    CapturedLog log;
    {
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 50; ++i)
            store->SetInt("AteScroll" + std::to_string(i), 1);
        store->SetString("name", "x");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("AteScroll7"));
        EXPECT_FALSE(store->HasKey("name"));
        // Written through the same open store, so DeleteAll must leave it usable; the reopened
        // store has to find this key and none of the earlier ones.
        store->SetInt("isSetDefaultValue", 1);
    }
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("AteScroll0"));
    EXPECT_EQ(store->GetInt("isSetDefaultValue"), 1);
    EXPECT_EQ(log.Errors(), 0);
}

// A write must be committed when the call returns, not held in an open transaction: another
// connection to the file sees it at once.
TEST(StoredSettings, AWriteIsVisibleToAnotherConnectionWhenItReturns) {
    TempFolder folder;
    CapturedLog log;
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 77);
    (void)store->GetInt("Coins");  // a read must not leave a transaction open either

    sqlite3* other = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a wrong path fails here instead of producing a new
    // empty database.
    ASSERT_EQ(sqlite3_open_v2(store->Path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = 'Coins'", -1, &select, nullptr),
        SQLITE_OK);
    // A row with the new value can only be seen from this connection once the store's write is
    // committed.
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 77);
    // Must come before the close: sqlite3_close refuses with SQLITE_BUSY while a statement is
    // still open.
    sqlite3_finalize(select);
    // The store holds no lock between calls, so the other connection can write too.
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO settings(key, value) VALUES('Attempt', 3)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The store has not touched this key before, so 3 has to come from the row the other
    // connection inserted.
    EXPECT_EQ(store->GetInt("Attempt"), 3);
}

// A number the file already holds (by the store's copy) is not written again: another connection
// sees no commit. Anything else is written, and the file ends up holding every value written.
TEST(StoredSettings, ANumberTheFileAlreadyHoldsIsNotWrittenAgain) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(StoredSettings&)> first, second;
        // True when the second write must leave the file alone, so the probe's row is still there
        // afterwards.
        bool skipped;
        std::function<void(StoredSettings&)> check;  // on the reopened store
    };
    // Plain == would get two cases wrong: 0.0f equals -0.0f, yet the second write must happen, and
    // NaN never equals itself, yet its repeat must be skipped. Type counts as well, so int 2 after
    // float 2.0f is written. Text is written even when unchanged, and a deleted key no longer
    // counts as held.
    const Case cases[] = {
        {"same int", [](StoredSettings& s) { s.SetInt("k", 5); }, [](StoredSettings& s) { s.SetInt("k", 5); },
         true, [](StoredSettings& s) { EXPECT_EQ(s.GetInt("k"), 5); }},
        {"other int", [](StoredSettings& s) { s.SetInt("k", 5); },
         [](StoredSettings& s) { s.SetInt("k", 6); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetInt("k"), 6); }},
        {"same float", [](StoredSettings& s) { s.SetFloat("k", 0.5f); },
         [](StoredSettings& s) { s.SetFloat("k", 0.5f); }, true,
         [](StoredSettings& s) { EXPECT_EQ(s.GetFloat("k"), 0.5f); }},
        {"zero then negative zero", [](StoredSettings& s) { s.SetFloat("k", 0.0f); },
         [](StoredSettings& s) { s.SetFloat("k", -0.0f); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetFloat("k", 1.0f), 0.0f); }},
        {"NaN twice", [](StoredSettings& s) { s.SetFloat("k", kNan); },
         [](StoredSettings& s) { s.SetFloat("k", kNan); }, true,
         [](StoredSettings& s) { EXPECT_EQ(s.GetFloat("k", 0.25f), 0.25f); }},
        {"float then equal int", [](StoredSettings& s) { s.SetFloat("k", 2.0f); },
         [](StoredSettings& s) { s.SetInt("k", 2); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetInt("k"), 2); }},
        {"int then equal float", [](StoredSettings& s) { s.SetInt("k", 2); },
         [](StoredSettings& s) { s.SetFloat("k", 2.0f); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetFloat("k"), 2.0f); }},
        {"same text", [](StoredSettings& s) { s.SetString("k", "a"); },
         [](StoredSettings& s) { s.SetString("k", "a"); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetString("k"), "a"); }},
        {"deleted then written", [](StoredSettings& s) { s.SetInt("k", 5), s.DeleteKey("k"); },
         [](StoredSettings& s) { s.SetInt("k", 5); }, false,
         [](StoredSettings& s) { EXPECT_EQ(s.GetInt("k"), 5); }},
    };
    // The probe: another connection changes the row behind the store's back (which the game does
    // not support), so a write that happens puts the store's value back and a skipped one does not.
    auto probe = [](const std::string& path) {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // OR REPLACE covers both states the first step can leave: a row for the key, or none in
        // the case that deletes it.
        EXPECT_EQ(sqlite3_exec(other, "INSERT OR REPLACE INTO settings(key, value) VALUES('k', 'probe')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    };
    // Uses EXPECT because gtest's ASSERT macros need a function returning void, and this one
    // returns a bool.
    auto probeSurvived = [](const std::string& path) {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT value = 'probe' FROM settings WHERE key = 'k'", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        // A missing row also counts as not survived. The comparison is done in SQL and gives 1
        // only while the value is still the probe's text.
        const bool survived = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 1;
        sqlite3_finalize(statement);
        sqlite3_close(other);
        return survived;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TempFolder folder;
            CapturedLog log;
            auto store = StoredSettings::Open(folder.Path(), log.log);
            ASSERT_NE(store, nullptr);
            c.first(*store);
            // The probe has to fall between the two writes. For "same int", 5 is stored, the probe
            // replaces it, and the skipped second write leaves the probe; for "other int", writing
            // 6 replaces it.
            probe(store->Path());
            c.second(*store);
            EXPECT_EQ(probeSurvived(store->Path()), c.skipped);
        }
        // Without the probe, the file ends up holding the last value written.
        TempFolder folder;
        CapturedLog log;
        {
            auto store = StoredSettings::Open(folder.Path(), log.log);
            ASSERT_NE(store, nullptr);
            c.first(*store);
            c.second(*store);
        }
        auto reopened = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(reopened, nullptr);
        // Holds for skipped writes too, because the first write already put the same value in the
        // file.
        c.check(*reopened);
    }

    // A value the store has only read from the file counts as held too.
    TempFolder folder;
    CapturedLog log;
    // This store is a temporary that ends with the statement, so the next one starts with no
    // memory of the write.
    StoredSettings::Open(folder.Path(), log.log)->SetInt("k", 40);
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    // This read is what gives the new store its copy of 40; the skip below depends on it.
    EXPECT_EQ(store->GetInt("k"), 40);
    probe(store->Path());
    store->SetInt("k", 40);
    EXPECT_TRUE(probeSurvived(store->Path()));
    // 41 differs from the held 40, so it must be written and remove the probe, which shows that
    // only the repeat was skipped.
    store->SetInt("k", 41);
    EXPECT_FALSE(probeSurvived(store->Path()));
}

// Something outside the game breaks the file under an open store: every call must fail softly
// (defaults, no change, an error line), the log must not flood, and the next launch recovers.
TEST(StoredSettings, CallsOnABrokenStoreFailSoftlyAndLogABoundedNumberOfLines) {
    TempFolder folder;
    CapturedLog log;
    {
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 10);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store->Path().c_str(), &other), SQLITE_OK);
        // The file stays a valid database and only its table is gone, so the store's later
        // statements fail while its connection remains open.
        ASSERT_EQ(sqlite3_exec(other, "DROP TABLE settings", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        store->SetInt("Coins", 20);
        // One failed write gives exactly one error line, and that line names both the key and the
        // file.
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.capture->Contains("\"Coins\""));
        EXPECT_TRUE(log.capture->Contains(store->Path()));
        // The default 7 must come back, neither the 10 stored earlier nor the 20 whose write
        // failed.
        EXPECT_EQ(store->GetInt("Coins", 7), 7);
        EXPECT_EQ(store->GetString("Coins", "none"), "none");
        EXPECT_FALSE(store->HasKey("Coins"));
        store->DeleteKey("Coins");
        store->DeleteAll();
        for (int frame = 0; frame < 1000; ++frame)
            (void)store->GetFloat("swordUpgradeItemPower");
        // The limit covers every error since the store was opened, including those before the
        // loop, so the thousand failing reads must be mostly silent. One line has to say that
        // others were left out.
        EXPECT_LE(log.Errors(), 25);
        EXPECT_TRUE(log.capture->Contains("not logged"));
    }
    // Drops the lines from the broken store so the final count covers the reopened one alone.
    log.capture->Clear();
    auto reopened = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(reopened, nullptr);
    // Opening must have put the missing table back, or this write would fail and log.
    reopened->SetInt("Coins", 30);
    EXPECT_EQ(reopened->GetInt("Coins"), 30);
    EXPECT_EQ(log.Errors(), 0);
}

TEST(StoredSettings, OpenCreatesTheFolderAndNamesTheFile) {
    TempFolder folder;
    CapturedLog log;
    // None of the three levels exists yet, so Open has to create the whole chain.
    const std::string nested = folder.File("a/b/c");
    auto store = StoredSettings::Open(nested, log.log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), nested + "/progress.db");
    store->SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/progress.db"));

    // A second file in the same folder, opened while the first store is still alive; "x" must not
    // leak from one into the other.
    auto other = StoredSettings::Open(nested, log.log, "other.db");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Path(), nested + "/other.db");
    EXPECT_FALSE(other->HasKey("x"));
    EXPECT_EQ(log.Errors(), 0);
}

TEST(StoredSettings, OpenRefusesAFileNameThatLeavesTheFolder) {
    // Covers a parent step, a subfolder, the two dot names, an empty name and a backslash, which
    // is refused whatever the platform's own separator is.
    for (const char* name : {"../escape.db", "sub/progress.db", "..", ".", "", "a\\b.db"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        CapturedLog log;
        EXPECT_EQ(StoredSettings::Open(folder.File("data"), log.log, name), nullptr);
        EXPECT_EQ(log.Errors(), 1);
        // From the "data" folder, "../escape.db" would land exactly here.
        EXPECT_FALSE(std::filesystem::exists(folder.File("escape.db")));
    }
}

TEST(StoredSettings, OpenFailsCleanlyWhenTheFolderCannotBeMade) {
    TempFolder folder;
    CapturedLog log;
    // A regular file takes the place of the parent folder, so "blocker/data" cannot be created.
    store_test::WriteBytes(folder.File("blocker"), "a file where the folder should be");
    EXPECT_EQ(StoredSettings::Open(folder.File("blocker/data"), log.log), nullptr);
    ASSERT_EQ(log.Errors(), 1);
    // The single error line has to name the folder that could not be made.
    EXPECT_TRUE(log.capture->Contains(folder.File("blocker/data")));
}

}  // namespace
