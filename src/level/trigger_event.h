#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// A zone that reacts when the hero starts touching it while playing. The hero calls
/// `OnContactPlayer`; subclasses say what happens (the base does nothing).
class TriggerEvent : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<TriggerEvent>& type) {
        type.Op("OnContactPlayer", &TriggerEvent::OnContactPlayer);
    }

    virtual void OnContactPlayer() {}
};
