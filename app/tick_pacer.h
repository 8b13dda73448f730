#pragma once

namespace dartblade {

/// Turns real time into fixed-length ticks with an accumulator, so the game runs at the same speed
/// whatever the display's rate, and a slow frame is caught up with extra ticks.
class TickPacer final {
public:
    /// Longer gaps between frames (a breakpoint, a dragged window) count as this many seconds:
    /// the game skips the stall instead of replaying it at speed.
    double maxFrameSeconds = 0.25;
    /// The most ticks one frame runs; the time behind beyond them is dropped, so a machine too slow
    /// for real time slows the game down instead of falling ever further behind.
    int maxTicksPerFrame = 5;

    /// `tickSeconds` > 0.
    explicit TickPacer(double tickSeconds) : m_tick(tickSeconds) {}

    /// Adds `elapsedSeconds` of real time (negative counts as 0) and returns the ticks now due.
    [[nodiscard]] int Advance(double elapsedSeconds);
    /// Forgets the time accrued (after a pause, time away is not caught up).
    void Reset() { m_accumulated = 0.0; }
    /// Changes the tick length (> 0) from the next Advance on.
    void SetTickSeconds(double tickSeconds) { m_tick = tickSeconds; }
    /// Real time accrued toward the next tick, seconds.
    [[nodiscard]] double Pending() const { return m_accumulated; }

private:
    double m_tick;
    double m_accumulated = 0.0;
};

}  // namespace dartblade
