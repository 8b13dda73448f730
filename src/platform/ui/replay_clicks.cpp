/*
 * Adds scripted mouse clicks to the events of another input source. Poll forwards the inner
 * source's events, then sends releases that are due, then presses for clicks whose tick has come.
 * ClickPoint looks the widget up by path at that moment, so a click lands where the widget is
 * then, and a failure is logged while the replay goes on.
 */
#include "platform/ui/replay_clicks.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

SceneObject* FindObjectAtPath(const Scene& scene, std::string_view path) {
    SceneObject* at = nullptr;
    std::size_t from = 0;
    while (true) {
        const std::size_t slash = path.find('/', from);
        const std::string_view name =
            path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
        SceneObject* next = nullptr;
        // The first living child with the name is taken and there is no turning back: if two
        // siblings are called "Panel" and only the second holds "Play", "Panel/Play" finds
        // nothing.
        for (SceneObject* candidate : at ? at->Children() : scene.RootObjects()) {
            if (!candidate->IsDestroyed() && candidate->Name() == name) {
                next = candidate;
                break;
            }
        }
        at = next;
        if (!at || slash == std::string_view::npos) return at;
        from = slash + 1;
    }
}

std::optional<Vec2> ClickPoint(const Scene& scene, std::string_view path, std::string& why) {
    const SceneObject* object = FindObjectAtPath(scene, path);
    if (!object) {
        why = "no object at \"" + std::string(path) + "\" in the scene \"" + scene.Name() + "\"";
        return std::nullopt;
    }
    // Switched-off objects are still found by path, so they are refused here with their own
    // reason. The text in `why` is written only on failure.
    if (!object->ActiveInHierarchy()) {
        why = "\"" + std::string(path) + "\" is switched off";
        return std::nullopt;
    }
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect || !object->GetComponentInParent<Canvas>()) {
        why = "\"" + std::string(path) + "\" is not a widget on a canvas";
        return std::nullopt;
    }
    return rect->ScreenRect().Center();
}

ClickingInputSource::ClickingInputSource(Engine& engine, InputSource& inner, std::vector<ReplayClick> clicks,
                                         std::string sourceName)
    : m_engine(engine), m_inner(inner), m_clicks(std::move(clicks)), m_sourceName(std::move(sourceName)) {}

std::int64_t ClickingInputSource::LastTick() const {
    // One tick after the last click, when its release goes out. Counted from the first poll like
    // the clicks, and -1 when there are none.
    return m_clicks.empty() ? -1 : m_clicks.back().tick + 1;
}

void ClickingInputSource::Poll(std::int64_t tick, std::vector<InputEvent>& out) {
    m_inner.Poll(tick, out);
    // Click ticks count from the first poll, whatever tick the engine starts at.
    if (!m_firstTick) m_firstTick = tick;
    const std::int64_t now = tick - *m_firstTick;
    // Releases go before new presses because both use the one mouse pointer: with clicks at 5 and
    // 6, tick 6 lifts the first before it presses the second.
    for (auto it = m_releases.begin(); it != m_releases.end();) {
        if (it->first <= now) {
            out.push_back(InputEvent::PointerUp(kMousePointerId, it->second));
            it = m_releases.erase(it);
        } else {
            ++it;
        }
    }
    // The clicks must be sorted by tick, since the loop stops at the first one still to come.
    // Clicks from skipped ticks are caught up here.
    for (; m_next < m_clicks.size() && m_clicks[m_next].tick <= now; ++m_next) {
        const ReplayClick& click = m_clicks[m_next];
        std::string why;
        const std::optional<Vec2> at = ClickPoint(m_engine.GetScene(), click.path, why);
        if (!at) {
            m_engine.GetLog().Error(m_sourceName + ":" + std::to_string(click.line) +
                                    ": cannot click at tick " + std::to_string(now) + ": " + why);
            // The loop still moves on, so a failed click is not tried again and leaves no release
            // behind.
            continue;
        }
        out.push_back(InputEvent::PointerDown(kMousePointerId, *at));
        // The release keeps the press position, even if the widget moves in between.
        m_releases.emplace_back(now + 1, *at);
    }
}

}  // namespace platform
