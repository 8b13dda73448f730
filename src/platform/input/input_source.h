#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/input/input_event.h"

namespace platform {

/// Where the engine gets each tick's events: the SDL backend in the app, a script in tests, a file in
/// replays.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events of `tick` to `out`, in the order they happened; never clears `out`. The
    /// engine calls it once per tick with increasing ticks.
    virtual void Poll(std::int64_t tick, std::vector<InputEvent>& out) = 0;
};

/// One event and the tick it belongs to, counted from the first tick of the run (tick 0).
struct ReplayEntry {
    std::int64_t tick = 0;
    InputEvent event{};
    bool operator==(const ReplayEntry&) const = default;
};

/// Events queued ahead for given ticks: tests and replays. Ticks count from the first tick this source
/// is polled with, so a script plays the same whatever tick number the engine starts at. Events of the
/// same tick come out in the order they were queued; an event queued for a tick already polled comes
/// out at the next poll rather than being lost.
class ScriptedInputSource final : public InputSource {
public:
    void Queue(std::int64_t tick, const InputEvent& event);
    void Queue(std::span<const ReplayEntry> entries);

    void Press(std::int64_t tick, Key key) { Queue(tick, InputEvent::KeyDown(key)); }
    void Release(std::int64_t tick, Key key) { Queue(tick, InputEvent::KeyUp(key)); }
    /// Pressed and released within the one tick.
    void Tap(std::int64_t tick, Key key) {
        Press(tick, key);
        Release(tick, key);
    }
    void PointerDown(std::int64_t tick, int id, Vec2 pos) { Queue(tick, InputEvent::PointerDown(id, pos)); }
    void PointerMove(std::int64_t tick, int id, Vec2 pos) { Queue(tick, InputEvent::PointerMove(id, pos)); }
    void PointerUp(std::int64_t tick, int id, Vec2 pos) { Queue(tick, InputEvent::PointerUp(id, pos)); }
    void PadDown(std::int64_t tick, PadButton b, int device = 0) {
        Queue(tick, InputEvent::PadDown(b, device));
    }
    void PadUp(std::int64_t tick, PadButton b, int device = 0) { Queue(tick, InputEvent::PadUp(b, device)); }
    void PadAxisMoved(std::int64_t tick, PadAxis axis, float value, int device = 0) {
        Queue(tick, InputEvent::PadAxisMoved(axis, value, device));
    }
    void FocusLost(std::int64_t tick) { Queue(tick, InputEvent::FocusLostEvent()); }
    void FocusGained(std::int64_t tick) { Queue(tick, InputEvent::FocusGainedEvent()); }

    void Poll(std::int64_t tick, std::vector<InputEvent>& out) override;

    /// True once every queued event has been handed out.
    [[nodiscard]] bool Finished() const { return m_next == m_entries.size(); }
    /// The last tick (relative to the run) that has an event; -1 when nothing was queued.
    [[nodiscard]] std::int64_t LastTick() const { return m_entries.empty() ? -1 : m_entries.back().tick; }

private:
    std::vector<ReplayEntry> m_entries;  // sorted by tick, stable; [0, m_next) already handed out
    std::size_t m_next = 0;
    std::optional<std::int64_t> m_firstTick;
};

/// Passes another source's events through unchanged and keeps a copy of each, with its tick counted
/// from the first tick polled, ready for `ReplayFile::Write`.
class RecordingInputSource final : public InputSource {
public:
    /// `inner` must outlive this source.
    explicit RecordingInputSource(InputSource& inner) : m_inner(inner) {}

    void Poll(std::int64_t tick, std::vector<InputEvent>& out) override;

    [[nodiscard]] const std::vector<ReplayEntry>& Recorded() const { return m_recorded; }

private:
    InputSource& m_inner;
    std::vector<ReplayEntry> m_recorded;
    std::optional<std::int64_t> m_firstTick;
};

}  // namespace platform
