// A save the game may read but not write (its mode, a read-only folder or mount) is the player's
// progress all the same: it must be read and kept, never taken for a damaged file.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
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

// Serves as both the user and the group id of the child.
constexpr uid_t kNobody = 65534;

// The store closes when this returns, so the file is at rest before a test changes its mode. A
// failed ASSERT leaves only this helper; the calling test goes on.
void MakeSave(const std::string& folder) {
    platform::Log quiet;
    auto store = StoredSettings::Open(folder, quiet);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 555);
    store->SetInt("LevelHighest", 4);
}

// Runs `body` with write permission really denied: as an unprivileged user when the test runs as
// root (who may write any file), else as the caller. `body` returns a report the parent checks.
std::string AsUnprivileged(const std::function<std::string()>& body) {
    // Here the body runs in the test's own process. In the other case it runs in a forked child,
    // where a failed gtest check would be unknown to the parent, which is why the body answers
    // with a string.
    if (geteuid() != 0) return body();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string report;
        // The order matters: groups go first and the user last, because after setuid the process
        // no longer has the right to change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            report = std::string("could not drop privileges: ") + std::strerror(errno);
        } else {
            report = body();
        }
        (void)!write(pipeEnds[1], report.data(), report.size());
        close(pipeEnds[1]);
        // Ends the child without running destructors or exit handlers copied from the parent, so
        // the test run is not finished twice.
        _exit(0);
    }
    // While the parent holds a write end, read never reports the end of the data and the loop
    // below would not stop.
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a report larger than the pipe's buffer would
    // otherwise block the child in write and the parent here.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
    return report;
}

// What a launch of the game sees of the store, as one line: the coins it reads, whether a write
// sticks, whether it may save, and its log.
std::string OpenAndReport(const std::string& folder) {
    CapturedLog log;
    auto store = StoredSettings::Open(folder, log.log);
    if (!store) return "no store; " + log.capture->Lines().front().text;
    std::string report = "coins " + std::to_string(store->GetInt("Coins")) + ", level " +
                         std::to_string(store->GetInt("LevelHighest"));
    // On a store that can save, these leave it empty and the next read gives 0. On one that
    // cannot, the next read must still give the saved 555, so a refused write must not alter what
    // reads return either.
    store->SetInt("Coins", 1);
    store->DeleteKey("LevelHighest");
    store->DeleteAll();
    report += ", after writes " + std::to_string(store->GetInt("Coins"));
    report += store->CanSave() ? ", can save" : ", cannot save";
    report += ", errors " + std::to_string(log.Errors());
    for (const auto& line : log.capture->Lines())
        report += "; " + line.text;
    return report;
}

struct Lock {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
};

TEST(StoredSettingsReadOnly, ASaveThatCannotBeWrittenIsReadAndKeptAsItIs) {
    // Permission on the file is not sufficient: SQLite creates its WAL or journal beside the
    // database, so a read-only folder stops writes to a writable file as well.
    const std::vector<Lock> locks = {
        {"the file is read-only", 0444, 0777},
        {"the folder is read-only", 0666, 0555},
        {"both are read-only", 0444, 0555},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.name);
        TempFolder root;
        // Lets a different user pass through the temporary folder to reach the save inside it.
        fs::permissions(root.Path(), fs::perms(0755));
        const std::string folder = root.File("save");
        MakeSave(folder);
        const std::string database = folder + "/progress.db";
        const std::string before = ReadBytes(database);
        chmod(database.c_str(), lock.fileMode);
        chmod(folder.c_str(), lock.folderMode);

        // The access check is part of the body so that it is made with the reduced rights; asked
        // as root it would succeed regardless.
        const std::string report = AsUnprivileged([&] {
            return access(folder.c_str(), R_OK) == 0 ? OpenAndReport(folder) : std::string("unreachable");
        });
        if (report == "unreachable") GTEST_SKIP() << "an unprivileged user cannot reach " << folder;
        EXPECT_NE(report.find("coins 555, level 4, after writes 555, cannot save, errors 1;"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("\"" + database + "\" cannot be written"), std::string::npos) << report;
        EXPECT_NE(report.find("changes will not be saved"), std::string::npos) << report;

        // Opened up before the checks so that the store opened below can create its companion
        // files.
        chmod(folder.c_str(), 0755);
        EXPECT_TRUE(SameBytes(ReadBytes(database), before)) << "the save must be left exactly as it was";
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
                << entry.path() << ": nothing is moved aside";
        CapturedLog log;
        chmod(database.c_str(), 0644);
        // Once the modes allow it, the same save opens as usual: the earlier refusal left no
        // lasting mark.
        auto writable = StoredSettings::Open(folder, log.log);
        ASSERT_NE(writable, nullptr);
        EXPECT_EQ(writable->GetInt("Coins"), 555);
        EXPECT_TRUE(writable->CanSave());
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST(StoredSettingsReadOnly, ADamagedReadOnlySaveIsStillMovedAside) {
    TempFolder root;
    fs::permissions(root.Path(), fs::perms(0755));
    const std::string folder = root.File("save");
    fs::create_directories(folder);
    const std::string database = folder + "/progress.db";
    WriteBytes(database, "not a database at all, left by a crash");
    chmod(database.c_str(), 0444);
    // Renaming a file needs write permission on its folder, not on the file, so the read-only
    // database can still be moved aside.
    chmod(folder.c_str(), 0777);

    const std::string report = AsUnprivileged([&] { return OpenAndReport(folder); });
    // The values are 0 because the store is new, and the single error is the one that reports the
    // damage.
    EXPECT_NE(report.find("coins 0, level 0, after writes 0, can save, errors 1;"), std::string::npos)
        << report;
    EXPECT_EQ(ReadBytes(database + ".corrupt-1"), "not a database at all, left by a crash");
}

TEST(StoredSettings, AFailedWriteMeansTheStoreCannotSave) {
    TempFolder folder;
    CapturedLog log;
    auto store = StoredSettings::Open(folder.Path(), log.log);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 10);
    EXPECT_TRUE(store->CanSave());
    sqlite3* other = nullptr;
    // A second connection removes the table behind the store's back, so that the store's next
    // write fails although file and folder stay writable.
    ASSERT_EQ(sqlite3_open(store->Path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE settings", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    (void)store->GetInt("Coins");
    EXPECT_TRUE(store->CanSave()) << "a failed read loses nothing";
    store->SetInt("Coins", 20);
    EXPECT_FALSE(store->CanSave());
}

}  // namespace
