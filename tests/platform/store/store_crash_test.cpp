#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/store/store_test_support.h"
#include "platform/store/stored_settings.h"

namespace {

using platform::StoredSettings;
using store_test::CapturedLog;
using store_test::TempFolder;

constexpr int kRounds = 200;
constexpr int kSeries = 24;

// The child's whole life: write "k<i>" = i then "last" = i, and report i once both calls returned.
[[noreturn]] void RunWriter(const std::string& folder, int reportFd) {
    platform::Log log;
    auto store = StoredSettings::Open(folder, log);
    if (store == nullptr) ::_exit(2);
    for (int i = 1; i <= kSeries; ++i) {
        store->SetInt("k" + std::to_string(i), i);
        store->SetInt("last", i);
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
    }
    ::_exit(0);
}

bool ReadReport(int fd, int& value) {
    return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// SIGKILL gives the writer no chance to close or flush anything; a killed process keeps only what
// SQLite had committed. The parent waits for a random number of reports, so the kill lands at a
// different point of the open or of a write in each round, without any clock.
TEST(StoredSettingsCrash, EveryReportedWriteSurvivesAKill) {
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> reportsBeforeKill(0, kSeries);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int wanted = reportsBeforeKill(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunWriter(folder.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        int reported = 0;
        for (int value = 0; reported < wanted && ReadReport(pipeFds[0], value);)
            reported = value;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        CapturedLog log;
        auto store = StoredSettings::Open(folder.Path(), log.log);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.Errors(), 0);
        EXPECT_FALSE(std::filesystem::exists(folder.File("progress.db.corrupt-1")));
        const int last = store->GetInt("last", 0);
        EXPECT_GE(last, reported);
        // "last" = n is written after "k<n>", so every key up to it must be there too.
        for (int i = 1; i <= last; ++i) {
            if (store->GetInt("k" + std::to_string(i), -1) != i) {
                ADD_FAILURE() << "k" << i << " lost; last = " << last << ", reported = " << reported;
                break;
            }
        }
    }
}

}  // namespace
