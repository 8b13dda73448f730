#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_events.h"

namespace platform {

/// A designer binding: when its widget gets `event`, it calls `operation` with one argument on
/// every behaviour of `target` that has it (a named message through the type registry; no
/// receiver is logged as an error, so a misspelt name shows). Several bindings may sit on one
/// widget: an on-screen control binds its press to one operation and its release to another.
///
/// On an object with a `Button`, presses and clicks are ignored while the button is not usable;
/// releases and exits always pass, so a control pressed while usable is always let go.
class EventBinding final : public Behaviour, public IPointerHandler {
public:
    enum class Trigger { PointerDown = 0, PointerUp = 1, Click = 2, PointerEnter = 3, PointerExit = 4 };
    enum class Argument { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

    Trigger event = Trigger::Click;
    /// Whose behaviours receive the call; this object when not set.
    Ref<SceneObject> target;
    std::string operation;
    /// Which of the values below is passed.
    Argument argument = Argument::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static void Describe(TypeInfo<EventBinding>& type);

    /// Sends the call now, whatever the widget's state.
    void Fire();
    /// The same; returns how many behaviours received it.
    int Send();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

private:
    void Answer(Trigger trigger, bool gated);
};

}  // namespace platform
