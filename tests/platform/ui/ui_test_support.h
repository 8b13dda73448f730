/*
 * Gives UI tests a headless engine with one canvas, helpers that build widgets under it, and a
 * recorder that turns what those widgets trigger into lines of text. The path runs from pointer
 * input through a widget's event bindings to an operation looked up by name on the recorder, which
 * appends to the journal. A test then compares the journal with the lines it expects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register.h"
#include "support/engine_fixture.h"

namespace platform::testing {

/// Writes the operations it receives to a journal: what a bound widget reached.
class UiRecorder final : public Behaviour {
public:
    // Borrowed, not owned; while it is null, operations are accepted but leave no line.
    std::vector<std::string>* journal = nullptr;
    // These strings are what a binding names in its operation field, so a rename here must be
    // matched in Control.
    static void Describe(TypeInfo<UiRecorder>& type) {
        type.Op("Press", &UiRecorder::Press)
            .Op("Release", &UiRecorder::Release)
            .Op("Value", &UiRecorder::Value);
    }
    void Press(std::string what) { Note("press " + what); }
    void Release(std::string what) { Note("release " + what); }
    void Value(int v) { Note("value " + std::to_string(v)); }

private:
    void Note(const std::string& line) {
        if (journal) journal->push_back(line);
    }
};

/// A headless engine with a 1280 x 720 screen, the widgets registered, one canvas and a recorder.
class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        RegisterUiWidgetTypes(engine.Types());
        engine.Types().Register<UiRecorder>("UiRecorder");
        canvasObject = &GetScene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        // Must exist before Bind or Control runs, because every binding takes its target from this
        // pointer.
        recorder = &GetScene().CreateObject("Recorder").AddComponent<UiRecorder>();
        recorder->journal = &journal;
    }

    /// A widget pinned to the canvas's top-left corner: `rect` in reference pixels.
    SceneObject& Widget(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = GetScene().CreateObject(name, parent ? parent : canvasObject);
        auto& rt = o.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, the rect needs no offset: {10, 20} to {110, 60}
        // becomes position (10, 20) and size (100, 40).
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = rect.min;
        rt.size = rect.Size();
        o.AddComponent<Image>();
        return o;
    }

    /// A button whose press and release (and click) tell the recorder `name`.
    SceneObject& Control(const std::string& name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& o = Widget(name, rect, parent);
        o.AddComponent<Button>();
        // For the name "A" the journal lines are "press A", "release A" and "press click A"; the
        // click reuses Press with a prefix.
        Bind(o, EventBinding::Trigger::PointerDown, "Press", name);
        Bind(o, EventBinding::Trigger::PointerUp, "Release", name);
        Bind(o, EventBinding::Trigger::Click, "Press", "click " + name);
        return o;
    }

    // Adds one more binding per call, so an object can hold several. The argument is a string; the
    // returned reference lets a test alter it, for example for Value, which takes an int.
    EventBinding& Bind(SceneObject& o, EventBinding::Trigger trigger, const std::string& op,
                       const std::string& arg) {
        auto& b = o.AddComponent<EventBinding>();
        b.event = trigger;
        b.target = &recorder->Object();
        b.operation = op;
        b.argument = EventBinding::Argument::String;
        b.stringValue = arg;
        return b;
    }

    // Events carry the tick count at the time of the call, so step the engine between events meant
    // for different ticks.
    void Down(int id, Vec2 p) { input.PointerDown(engine.TickCount(), id, p); }
    void Move(int id, Vec2 p) { input.PointerMove(engine.TickCount(), id, p); }
    void Up(int id, Vec2 p) { input.PointerUp(engine.TickCount(), id, p); }
    void SetScreen(int w, int h) {
        Screen::Of(engine).width = w;
        Screen::Of(engine).height = h;
    }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiRecorder* recorder = nullptr;
};

}  // namespace platform::testing
