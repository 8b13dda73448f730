/*
 * Turns pointer events on a widget into a named message with one optional argument. Each handler
 * passes its trigger to Answer, which filters by the chosen event, by whether the binding is
 * enabled and, for gated triggers, by the button's state. What passes goes through Fire to Send,
 * which picks the receiver and the argument. Calling Fire or Send directly skips those filters.
 */
#include "platform/ui/event_binding.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace platform {

void EventBinding::Describe(TypeInfo<EventBinding>& type) {
    // The names stand in the order of the Trigger and Argument enumerators, so a new enumerator
    // needs its name at the same position.
    type.Field("event", &EventBinding::event,
               {"PointerDown", "PointerUp", "Click", "PointerEnter", "PointerExit"})
        .Field("target", &EventBinding::target)
        .Field("operation", &EventBinding::operation)
        .Field("argument", &EventBinding::argument, {"None", "Bool", "Int", "Float", "String"})
        .Field("boolValue", &EventBinding::boolValue)
        .Field("intValue", &EventBinding::intValue)
        .Field("floatValue", &EventBinding::floatValue)
        .Field("stringValue", &EventBinding::stringValue)
        .Op("Fire", &EventBinding::Fire);
}

void EventBinding::Fire() {
    (void)Send();
}

int EventBinding::Send() {
    if (operation.empty()) return 0;
    SceneObject* receiver = target ? target.Get() : &Object();
    // Argument::None leaves this as constructed, so no value field is read.
    OpArg arg;
    switch (argument) {
        case Argument::None:
            break;
        case Argument::Bool:
            arg = boolValue;
            break;
        case Argument::Int:
            arg = intValue;
            break;
        case Argument::Float:
            arg = floatValue;
            break;
        case Argument::String:
            arg = stringValue;
            break;
    }
    return receiver->SendMessage(operation, arg, true);
}

void EventBinding::Answer(Trigger trigger, bool gated) {
    if (trigger != event || !Enabled()) return;
    if (gated) {
        // Only a button on this same object gates the call; without one, the binding answers
        // freely.
        if (const Button* button = GetComponent<Button>(); button && !button->IsInteractable()) return;
    }
    Fire();
}

void EventBinding::OnPointerDown(const PointerEventData& /*event*/) {
    Answer(Trigger::PointerDown, true);
}
void EventBinding::OnPointerUp(const PointerEventData& /*event*/) {
    // Not gated, so a release can be sent although the press was held back by an unusable button;
    // the receiving operation must cope with a release that had no press.
    Answer(Trigger::PointerUp, false);
}
void EventBinding::OnPointerClick(const PointerEventData& /*event*/) {
    Answer(Trigger::Click, true);
}
void EventBinding::OnPointerEnter(const PointerEventData& /*event*/) {
    Answer(Trigger::PointerEnter, true);
}
void EventBinding::OnPointerExit(const PointerEventData& /*event*/) {
    Answer(Trigger::PointerExit, false);
}

}  // namespace platform
