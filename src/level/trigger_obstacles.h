#pragma once

#include <vector>

#include "level/trigger_event.h"
#include "platform/core/ref.h"

/// A zone that wakes its sleeping targets the first time the hero enters it: until then their
/// behaviours are off (and the targets hidden, with `disableTargetOnStart`).
class TriggerObstacles final : public TriggerEvent {
public:
    std::vector<platform::Ref<platform::SceneObject>> targets;
    bool disableTargetOnStart = true;
    /// Every game behaviour on the targets, switched off until the zone works.
    std::vector<platform::Ref<platform::Behaviour>> listMono;
    bool isWorked = false;

    static void Describe(platform::TypeInfo<TriggerObstacles>& type);

    void OnContactPlayer() override;

protected:
    void OnCreate() override;
};
