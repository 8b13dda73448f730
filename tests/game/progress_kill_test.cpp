#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "game/default_value.h"
#include "game/global_value.h"
#include "game/register_all.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kCoinsPerTick = 10;
constexpr int kTicks = 40;

// A pickup that pays every tick, tells the parent the balance it wrote (after the write), and waits
// for the parent's go-ahead, so the parent knows exactly which writes had completed when it kills.
class CoinEveryTick final : public platform::Behaviour {
public:
    int reportFd = -1;
    int ackFd = -1;

protected:
    void OnUpdate() override {
        GlobalValue::SavedCoins(GlobalValue::SavedCoins() + kCoinsPerTick);
        const int written = GlobalValue::SavedCoins();
        if (::write(reportFd, &written, sizeof written) != static_cast<ssize_t>(sizeof written)) ::_exit(3);
        char go = 0;
        if (::read(ackFd, &go, 1) != 1) ::_exit(4);
    }
};

// The child: a headless level run with the game's store, never leaving by itself.
[[noreturn]] void RunLevel(const std::string& folder, int reportFd, int ackFd) {
    platform::Engine engine;
    RegisterGameTypes(engine.Types());
    auto store = platform::StoredSettings::Open(folder, engine.GetLog());
    if (!store) ::_exit(2);
    engine.SetService(std::move(store));
    GlobalValue::Bind(engine);
    platform::SceneObject& level = engine.GetScene().CreateObject("Level");
    level.AddComponent<DefaultValue>();
    auto& coins = level.AddComponent<CoinEveryTick>();
    coins.reportFd = reportFd;
    coins.ackFd = ackFd;
    for (;;)
        engine.Tick();
}

bool ReadReport(int fd, int& value) {
    return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// SIGKILL leaves no chance to flush or close: only what each write made durable can survive.
TEST(ProgressDurability, CoinsWrittenDuringARunSurviveAKillRightAfterTheWrite) {
    platform::testing::TempFolder folder;
    int pipeFds[2];
    int ackFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::pipe(ackFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::close(ackFds[1]);
        RunLevel(folder.Path().string(), pipeFds[1], ackFds[0]);
    }
    ::close(pipeFds[1]);
    ::close(ackFds[0]);
    int reported = 0;
    for (int i = 0, value = 0; i < kTicks && ReadReport(pipeFds[0], value); ++i) {
        reported = value;
        const char go = 1;
        // The last report gets no go-ahead: the child is killed right after that write.
        if (i + 1 < kTicks) {
            ASSERT_EQ(::write(ackFds[1], &go, 1), 1);
        }
    }
    ::kill(child, SIGKILL);
    ::close(ackFds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself: " << status;
    // Starting coins are the defaults' 100; every tick paid 10.
    ASSERT_EQ(reported, 100 + kTicks * kCoinsPerTick);

    platform::Engine next;
    auto log = std::make_shared<platform::LogCapture>();
    next.GetLog().AddSink(log);
    next.SetService(platform::StoredSettings::Open(folder.Path().string(), next.GetLog()));
    GlobalValue::Bind(next);
    EXPECT_EQ(GlobalValue::SavedCoins(), reported) << "every completed write, and nothing after the last";
    EXPECT_EQ(log->CountLevel(platform::LogLevel::Error), 0);
}

}  // namespace
