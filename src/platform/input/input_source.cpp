/*
 * Hands out input events tick by tick, either from a sorted queue or from another source whose
 * events are recorded on the way, with both counting ticks from their first Poll so that a
 * recording can be queued again as a script.
 */
#include "platform/input/input_source.h"

#include <algorithm>

namespace platform {

void ScriptedInputSource::Queue(std::int64_t tick, const InputEvent& event) {
    // Upper bound keeps same-tick events in queue order; never insert before what was handed out.
    const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(m_next);
    const auto at = std::upper_bound(first, m_entries.end(), tick,
                                     [](std::int64_t t, const ReplayEntry& e) { return t < e.tick; });
    m_entries.insert(at, ReplayEntry{tick, event});
}

void ScriptedInputSource::Queue(std::span<const ReplayEntry> entries) {
    for (const ReplayEntry& e : entries)
        Queue(e.tick, e.event);
}

void ScriptedInputSource::Poll(std::int64_t tick, std::vector<InputEvent>& out) {
    if (!m_firstTick) m_firstTick = tick;
    // If the first poll is at tick 500, an entry queued for tick 3 comes out at 503.
    const std::int64_t relative = tick - *m_firstTick;
    while (m_next < m_entries.size() && m_entries[m_next].tick <= relative) {
        out.push_back(m_entries[m_next].event);
        ++m_next;
    }
}

void RecordingInputSource::Poll(std::int64_t tick, std::vector<InputEvent>& out) {
    if (!m_firstTick) m_firstTick = tick;
    // The caller's vector may already hold events; only those the inner source appends are
    // recorded.
    const std::size_t before = out.size();
    m_inner.Poll(tick, out);
    for (std::size_t i = before; i < out.size(); ++i)
        m_recorded.push_back(ReplayEntry{tick - *m_firstTick, out[i]});
}

}  // namespace platform
