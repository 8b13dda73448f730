#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/math/vec.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class Behaviour;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class Scene;
class SceneObject;

/// The widget components of one object, as layout, drawing and hit testing read them.
struct UiParts {
    Ref<RectTransform> rect;
    Ref<CanvasGroup> group;
    /// An object draws one graphic; a second one on the same object is refused with a warning.
    Ref<Graphic> graphic;
};

/// The scene's user-interface input: reads `Input::Pointers()` in the tick's input phase and sends
/// pointer events to the widgets under them (see `IPointerHandler` for what goes where). Every
/// pointer is tracked on its own, so a thumb holding "right" and another tapping "jump" both act.
/// Installed by the first canvas that is enabled; works at time scale 0 (pause menus).
class UiSystem final : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : m_scene(&scene) {}

    /// The scene's system, added if it has none yet.
    static UiSystem& Install(Scene& scene);
    /// The scene's system, or null.
    [[nodiscard]] static UiSystem* Of(const Scene& scene);

    /// What a pointer at `screenPoint` (pixels, y down) would reach: the object that receives its
    /// events, or null when it hits no raycast target or only ones without a handler.
    [[nodiscard]] SceneObject* HandlerAt(Vec2 screenPoint);
    /// Some raycast target of an enabled canvas lies under `screenPoint`.
    [[nodiscard]] bool IsOverUi(Vec2 screenPoint);
    /// The object pointer `pointerId` holds down, or null.
    [[nodiscard]] SceneObject* PressedBy(int pointerId) const;
    /// The event being delivered now, or null outside a delivery. Click listeners, which take no
    /// arguments, read the pointer from it.
    [[nodiscard]] const PointerEventData* CurrentEvent() const { return m_current ? &*m_current : nullptr; }
    /// The latest event delivered (the default event before any).
    [[nodiscard]] const PointerEventData& LastEvent() const { return m_last; }

    /// The widget components on `object`, or null when it has none. Components join when created
    /// and leave when destroyed, so walks find them without searching every object's behaviours.
    [[nodiscard]] const UiParts* PartsOf(const SceneObject& object) const;
    void Attach(RectTransform& rect);
    void Attach(CanvasGroup& group);
    void Attach(Graphic& graphic);
    void Detach(const Behaviour& part);

    // Canvases join while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    /// Enabled root canvases in draw order (bottom first), in a buffer kept until the next call.
    [[nodiscard]] const std::vector<Canvas*>& Canvases() const;

    // --- SceneSystem ----------------------------------------------------------------------------
    [[nodiscard]] int Order() const override { return -50; }
    void OnInput() override;
    void OnSceneUnloaded() override;

private:
    enum class Event : std::uint8_t { Down, Up, Click, Enter, Exit };
    struct Target {
        Ref<SceneObject> object;
        Rect rect;
        /// Events never bubble above the canvas's own object.
        Ref<SceneObject> canvasRoot;
    };
    struct Tracked {
        Ref<SceneObject> pressed;
        Ref<SceneObject> hover;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool seen = false;
    };

    void CollectTargets();
    [[nodiscard]] SceneObject* Hit(Vec2 point, bool* overUi) const;
    void Deliver(SceneObject& object, Event event, const PointerEventData& data, bool includeInactive);
    void SetHover(Tracked& state, SceneObject* object, const PointerEventData& data);
    void Release(Tracked& state, const PointerEventData& data, bool allowClick, SceneObject* over);
    [[nodiscard]] bool PressedByOther(const SceneObject& object, int pointerId) const;
    [[nodiscard]] bool HoveredByOther(const SceneObject& object, int pointerId) const;

    Scene* m_scene;
    struct CanvasEntry {
        Ref<Canvas> canvas;
        std::uint64_t order = 0;
    };
    std::vector<CanvasEntry> m_canvases;
    mutable std::vector<const CanvasEntry*> m_liveCanvases;  // Canvases()'s buffers
    mutable std::vector<Canvas*> m_canvasOrder;
    std::uint64_t m_nextOrder = 0;
    std::vector<Target> m_targets;  // raycast targets of this tick, bottom first
    std::map<int, Tracked> m_pointers;
    std::unordered_map<const SceneObject*, UiParts> m_parts;
    std::optional<PointerEventData> m_current;
    PointerEventData m_last;
};

}  // namespace platform
