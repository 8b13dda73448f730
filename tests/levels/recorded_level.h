#pragma once
// A test fixture that plays one shipped level on one recorded route once for all its tests, and
// the questions the level tests ask of such a run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_route.h"

namespace level_route {

/// Plays level `Level` on `Replay` for `Ticks` ticks before the suite's first test.
template <int Level, const char* Replay, int Ticks>
class RecordedLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder.emplace();
        s_route.emplace(Play(*s_folder, Level, Replay, Ticks));
    }
    static void TearDownTestSuite() {
        s_route.reset();
        s_folder.reset();
    }

    /// Fails the calling test unless the run played every tick.
    static void ExpectWholeRun() {
        ASSERT_EQ(Run().size(), static_cast<std::size_t>(Ticks)) << "see out.txt in " << s_folder->Path();
    }
    /// Fails the calling test unless the hero reached the flag having taken the level's three
    /// scrolls, without losing a life and with no error logged.
    static void ExpectFinishedWithEveryScroll() {
        ExpectWholeRun();
        const std::optional<std::size_t> finish = s_route->FinishTick();
        ASSERT_TRUE(finish) << "never reached the flag; the hero ended at x " << Hero(Run().back(), "x");
        EXPECT_EQ(s_route->ScrollIds().size(), 3u);
        for (int id = 1; id <= 3; ++id)
            EXPECT_TRUE(s_route->ScrollTaken(Level, id)) << "scroll " << id;
        EXPECT_EQ(s_route->Logged("error"), 0);
        EXPECT_FALSE(FirstSetback(*finish)) << "lost a life on the way";
    }
    static const std::vector<nlohmann::json>& Run() { return s_route->ticks; }
    static const Route& Played() { return *s_route; }
    static double Hero(const nlohmann::json& tick, const char* field) {
        return tick["hero"][field].get<double>();
    }
    static bool HeroFlag(const nlohmann::json& tick, const char* field) {
        return tick["hero"][field].get<bool>();
    }
    /// The first copy of `templateName` among `tick`'s objects.
    static std::optional<nlohmann::json> Object(const nlohmann::json& tick, const std::string& templateName) {
        for (const nlohmann::json& o : tick["objects"])
            if (o["template"] == templateName) return o;
        return std::nullopt;
    }
    /// The first tick at which the hero has lost a life or the run has ended, if any before `until`.
    static std::optional<std::size_t> FirstSetback(std::size_t until) {
        for (std::size_t t = 0; t < until && t < Run().size(); ++t)
            if (Run()[t]["state"] == "Dead" || Run()[t]["state"] == "Waiting") return t;
        return std::nullopt;
    }
    /// How many separate wall slides the hero starts while its x is within [x0, x1].
    static int WallSlides(double x0, double x1) {
        int slides = 0;
        bool sliding = false;
        for (const nlohmann::json& tick : Run()) {
            const double x = Hero(tick, "x");
            const bool now = x >= x0 && x <= x1 && HeroFlag(tick, "wallSliding");
            if (now && !sliding) ++slides;
            sliding = now;
        }
        return slides;
    }

    static inline std::optional<platform::testing::TempFolder> s_folder;
    static inline std::optional<Route> s_route;
};

}  // namespace level_route
