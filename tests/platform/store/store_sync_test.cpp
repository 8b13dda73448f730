// The kill tests see what a killed process left, which the kernel keeps in its cache even when
// nothing was synced. This one watches the file calls themselves: a SQLite VFS that forwards to the
// default one and counts each file's writes and syncs shows that a Set or Delete returns only after
// everything it wrote has been synced.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"
#include "platform/store/stored_settings.h"

namespace {

using platform::StoredSettings;
using store_test::CapturedLog;
using store_test::TempFolder;

// A call that is counted in syncs or writes is counted in calls as well.
struct FileCounts {
    int syncs = 0;
    int writes = 0;
    int calls = 0;          // every file call: reads, locks, sizes, shared-memory locks, writes, syncs
    bool unsynced = false;  // written since its last sync
};

// One of these is the default VFS while it lives.
class CountingVfs final {
public:
    // Must exist before a store is opened, since SQLite picks the default VFS at that moment.
    // Copying the real VFS keeps its other functions, such as deleting a file or checking that it
    // exists, so only opening is replaced. The callbacks are plain function pointers and find this
    // object through s_self, which limits the class to one instance at a time.
    CountingVfs() {
        s_self = this;
        m_real = sqlite3_vfs_find(nullptr);
        m_vfs = *m_real;
        m_vfs.zName = "counting";
        // SQLite allocates this many bytes for each open file: first our File, then directly
        // behind it the real VFS's own handle.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        // The copied link belongs to SQLite's list of VFSs, and registering sets it anew.
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &Open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    // A database opened through this VFS must be closed before this runs, because its handles
    // still call back into the object. The tests declare it ahead of the store, so the store is
    // destroyed first.
    ~CountingVfs() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_real, 1);
        s_self = nullptr;
    }
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    /// Counts per file name suffix: "" for the database, "-wal", "-journal".
    [[nodiscard]] FileCounts& Of(const std::string& suffix) { return m_counts[Index(suffix)]; }
    // Also clears the unsynced flags, so a write still pending at this point is forgotten. The
    // counters are zeroed in place, and the pointers held by open files stay valid.
    void Reset() {
        for (FileCounts& c : m_counts)
            c = FileCounts{};
    }
    [[nodiscard]] int Syncs() const { return m_counts[0].syncs + m_counts[1].syncs + m_counts[2].syncs; }
    [[nodiscard]] int Calls() const { return m_counts[0].calls + m_counts[1].calls + m_counts[2].calls; }
    [[nodiscard]] bool AnyUnsynced() const {
        return m_counts[0].unsynced || m_counts[1].unsynced || m_counts[2].unsynced;
    }

private:
    // SQLite sees only a sqlite3_file pointer and the callbacks cast it back, so base has to stay
    // the first member.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FileCounts* counts;  // null for files that are not the store's (temp files)
    };

    // The positions must agree with those that Open assigns from the flags. Any other suffix
    // counts as the database.
    static int Index(const std::string& suffix) {
        return suffix == "-wal" ? 1 : suffix == "-journal" ? 2 : 0;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static FileCounts* CountsOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->counts; }
    // For forwarders whose call should count. Those that use Real directly, such as close, file
    // control and the shared-memory barrier, leave the total alone.
    static sqlite3_file* Touch(sqlite3_file* f) {
        if (FileCounts* c = CountsOf(f)) ++c->calls;
        return Real(f);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* own = reinterpret_cast<File*>(file);
        // The real handle lies in the same allocation, in the extra bytes that szOsFile asked for.
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        own->counts = nullptr;
        // Null methods tell SQLite that nothing was opened, so it will not call xClose on this
        // handle.
        own->base.pMethods = nullptr;
        const int code = s_self->m_real->xOpen(s_self->m_real, name, own->real, flags, outFlags);
        // If the real open set its methods even though it failed, the work goes on, because SQLite
        // will then close the file through our table.
        if (own->real->pMethods == nullptr) return code;
        // The flags tell what kind of file this is. One that matches none of the three keeps null
        // counts and is forwarded without being counted.
        if (flags & SQLITE_OPEN_MAIN_DB) own->counts = &s_self->m_counts[0];
        if (flags & SQLITE_OPEN_WAL) own->counts = &s_self->m_counts[1];
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) own->counts = &s_self->m_counts[2];
        // Starting from the real table keeps its version number. One table serves all files, as
        // each forwarder reaches the real method through the handle it is given.
        s_self->m_methods = *own->real->pMethods;
        FillMethods(s_self->m_methods);
        own->base.pMethods = &s_self->m_methods;
        return code;
    }

    // The lambdas capture nothing, which lets them convert to the C function pointers SQLite
    // expects.
    static void FillMethods(sqlite3_io_methods& m) {
        m.xClose = [](sqlite3_file* f) {
            sqlite3_file* real = Real(f);
            const int code = real->pMethods->xClose(real);
            return code;
        };
        m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xRead(real, data, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (FileCounts* c = CountsOf(f)) {
                ++c->writes;
                // Set before the write is forwarded, so even a failed or partial write leaves the
                // file marked until a sync succeeds.
                c->unsynced = true;
            }
            sqlite3_file* real = Touch(f);
            return real->pMethods->xWrite(real, data, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            // Changing the length needs a sync just as data does, although it is not counted as a
            // write.
            if (FileCounts* c = CountsOf(f)) c->unsynced = true;
            sqlite3_file* real = Touch(f);
            return real->pMethods->xTruncate(real, size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            sqlite3_file* real = Touch(f);
            const int code = real->pMethods->xSync(real, flags);
            // Only a successful sync clears the mark; after a failed one the file still counts as
            // unsynced.
            if (FileCounts* c = CountsOf(f); c && code == SQLITE_OK) {
                ++c->syncs;
                c->unsynced = false;
            }
            return code;
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xFileSize(real, size);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xLock(real, level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xUnlock(real, level);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xCheckReservedLock(real, out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // A version 1 table ends before the shared-memory methods, and SQLite does not call them
        // then.
        if (m.iVersion < 2) return;
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xShmMap(real, region, size, extend, out);
        };
        // A read in WAL mode takes its lock here, so counting this call reveals a read even when
        // the pages come from SQLite's cache.
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xShmLock(real, offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        if (m.iVersion < 3) return;
        // With memory mapping, pages are obtained here instead of through xRead, so this has to
        // count as access too.
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            sqlite3_file* real = Touch(f);
            return real->pMethods->xFetch(real, offset, amount, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
        };
    }

    static inline CountingVfs* s_self = nullptr;
    sqlite3_vfs* m_real = nullptr;
    // SQLite keeps a pointer to this struct while it is registered, so it lives as long as the
    // object.
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_methods{};
    // In the order database, WAL, rollback journal.
    FileCounts m_counts[3];
};

struct Write {
    const char* name;
    std::function<void(StoredSettings&)> call;
};

TEST(StoredSettingsSync, EverySetAndDeleteSyncsOnceBeforeItReturns) {
    // The order gives each call real work: the first SetInt inserts, the second updates, DeleteKey
    // finds "Coins" present and DeleteAll still has rows to remove. The next round starts from an
    // empty table again.
    const std::vector<Write> writes = {
        {"SetInt", [](StoredSettings& s) { s.SetInt("Coins", 555); }},
        {"SetInt again (an update)", [](StoredSettings& s) { s.SetInt("Coins", 556); }},
        {"SetFloat", [](StoredSettings& s) { s.SetFloat("swordUpgradeItemPower", 1.5f); }},
        {"SetString", [](StoredSettings& s) { s.SetString("Character", std::string(3000, 'c')); }},
        {"DeleteKey", [](StoredSettings& s) { s.DeleteKey("Coins"); }},
        {"DeleteAll", [](StoredSettings& s) { s.DeleteAll(); }},
    };
    TempFolder folder;
    CountingVfs vfs;
    CapturedLog log;
    {
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        // Checked before the first Reset, which would hide a write left over from opening.
        EXPECT_FALSE(vfs.AnyUnsynced()) << "opening leaves nothing unsynced";
        for (int round = 0; round < 3; ++round) {
            for (const Write& write : writes) {
                SCOPED_TRACE(std::string(write.name) + ", round " + std::to_string(round));
                // Cleared for each call, so the counts below belong to that one alone.
                vfs.Reset();
                write.call(*store);
                EXPECT_GT(vfs.Of("-wal").writes, 0) << "the change goes to the WAL";
                EXPECT_EQ(vfs.Of("-wal").syncs, 1) << "one commit, one sync";
                // The total equals the WAL's own count, so neither the database file nor a journal
                // was synced along with it.
                EXPECT_EQ(vfs.Syncs(), 1);
                EXPECT_FALSE(vfs.AnyUnsynced()) << "every byte written is synced when the call returns";
            }
        }
        vfs.Reset();
        (void)store->GetInt("Coins");
        (void)store->HasKey("Character");
        EXPECT_EQ(vfs.Syncs(), 0) << "reads write nothing";
        EXPECT_EQ(vfs.Of("-wal").writes + vfs.Of("").writes, 0);
    }
    // The store has been closed by the end of the block while the VFS is still alive to record
    // what closing wrote.
    EXPECT_FALSE(vfs.AnyUnsynced()) << "closing folds the WAL into the file and syncs it";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace

// The game reads some values every tick: once a value has been read or written, reading it again
// must not reach the file at all (no read, no lock), while a key never seen still asks the file.
TEST(StoredSettingsSync, AValueReadOrWrittenBeforeIsReadWithoutTouchingTheFile) {
    TempFolder folder;
    CountingVfs vfs;
    CapturedLog log;
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 12);
    store->SetFloat("swordUpgradeItemPower", 1.5f);
    store->SetString("Character", "knight");
    // This key was never stored; deleting it is enough for the store to know that it is absent.
    store->DeleteKey("Bullets");

    vfs.Reset();
    // The default comes back because the key is missing, and that absence is remembered: the same
    // read in the loop below must not reach the file.
    EXPECT_EQ(store->GetInt("AteScroll3", -1), -1);
    EXPECT_GT(vfs.Calls(), 0) << "a key never seen is read from the file";

    vfs.Reset();
    for (int tick = 0; tick < 100; ++tick) {
        EXPECT_EQ(store->GetInt("Coins"), 12);
        EXPECT_EQ(store->GetFloat("Coins"), 12.0f);
        // Reads in another type are also answered from memory: 1.5 is cut to 1 as an integer and
        // reads "1.5" as text, while "knight" is no number and gives the default 4.
        EXPECT_EQ(store->GetInt("swordUpgradeItemPower"), 1);
        EXPECT_EQ(store->GetString("swordUpgradeItemPower"), "1.5");
        EXPECT_EQ(store->GetString("Character"), "knight");
        EXPECT_EQ(store->GetInt("Character", 4), 4);
        EXPECT_FALSE(store->HasKey("Bullets"));
        EXPECT_EQ(store->GetInt("AteScroll3", -1), -1);
    }
    // The eight reads repeated over 100 ticks add up to no file call, not even a shared-memory
    // lock.
    EXPECT_EQ(vfs.Calls(), 0);

    store->SetInt("Coins", 13);
    vfs.Reset();
    EXPECT_EQ(store->GetInt("Coins"), 13) << "a write replaces what reads give";
    // Has to empty the remembered values as well, or the next reads would still find "knight" and
    // 13.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Character"));
    EXPECT_EQ(store->GetInt("Coins", 5), 5);
    EXPECT_EQ(log.Errors(), 0);
}
