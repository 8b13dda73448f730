#include <gtest/gtest.h>

#include "tick_pacer.h"

namespace {

TEST(TickPacer, RealTimeBecomesWholeTicksAndTheRestCarriesOver) {
    dartblade::TickPacer pacer(1.0 / 60.0);
    const struct {
        double elapsed;
        int due;
    } frames[] = {
        {1.0 / 60.0, 1},              // a frame of exactly one tick
        {0.010, 0},                   // not enough yet ...
        {0.010, 1},                   // ... the two together are, with 3.3 ms left over
        {1.0 / 30.0, 2},              // a 30 Hz display: two ticks per frame
        {1.0 / 144.0, 0},             // a 144 Hz display: mostly none ...
        {1.0 / 144.0, 1}, {-1.0, 0},  // a clock that stepped back adds nothing
    };
    for (const auto& f : frames)
        EXPECT_EQ(pacer.Advance(f.elapsed), f.due) << "after " << f.elapsed << " s";
}

TEST(TickPacer, StallsAreSkippedNotReplayed) {
    dartblade::TickPacer pacer(1.0 / 60.0);
    EXPECT_EQ(pacer.Advance(5.0), 5) << "a five-second stall runs at most five ticks";
    EXPECT_LT(pacer.Pending(), 1.0 / 60.0) << "and what is left behind is dropped, not run later";
    EXPECT_EQ(pacer.Advance(1.0 / 60.0), 1);

    EXPECT_EQ(pacer.Advance(0.012), 0);
    pacer.Reset();  // a pause
    EXPECT_EQ(pacer.Advance(0.012), 0) << "time before the pause is not caught up";
}

}  // namespace
