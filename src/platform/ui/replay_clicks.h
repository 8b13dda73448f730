#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/replay_file.h"

namespace platform {

class Engine;
class Scene;
class SceneObject;

/// The object at scene path `path` ("Canvas/StartMenu/Play": a root object's name, then child
/// names), active or not; null when there is none. The first match wins at each step.
[[nodiscard]] SceneObject* FindObjectAtPath(const Scene& scene, std::string_view path);

/// Where a click on the widget at `path` lands: the centre of its rectangle on screen. Empty, with
/// `why` filled in, when there is no such object, it is switched off, or it is not under a canvas.
[[nodiscard]] std::optional<Vec2> ClickPoint(const Scene& scene, std::string_view path, std::string& why);

/// Plays a replay's click lines on top of another source: at a click's tick the mouse goes down on
/// the centre of the named widget as it is laid out at that moment, and it comes up there on the
/// next tick, so the widget sees a whole click. Ticks count from the first poll, like the replay's
/// own events. A click on a widget that is not on screen is logged as an error naming the replay's
/// line, and nothing is pressed.
class ClickingInputSource final : public InputSource {
public:
    /// `engine` and `inner` must outlive this source. `sourceName` starts the error lines.
    ClickingInputSource(Engine& engine, InputSource& inner, std::vector<ReplayClick> clicks,
                        std::string sourceName);

    void Poll(std::int64_t tick, std::vector<InputEvent>& out) override;

    /// The tick the last click lets go (its tick + 1); -1 without clicks.
    [[nodiscard]] std::int64_t LastTick() const;

private:
    Engine& m_engine;
    InputSource& m_inner;
    std::vector<ReplayClick> m_clicks;
    std::string m_sourceName;
    std::size_t m_next = 0;
    std::optional<std::int64_t> m_firstTick;
    /// Releases due: (relative tick, position).
    std::vector<std::pair<std::int64_t, Vec2>> m_releases;
};

}  // namespace platform
