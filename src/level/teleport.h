#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// A pair of linked ends: entering one sends the hero (or an object) to the other.
class Teleport final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> position1;
    platform::Ref<platform::SceneObject> position2;
    /// Seconds the hero waits, faded out, at the other end.
    float teleportTimer = 1.2f;
    platform::AudioClipRef sound;
    /// The object `TeleportObj` moved last.
    platform::Ref<platform::SceneObject> lastObj;

    static void Describe(platform::TypeInfo<Teleport>& type);

    /// Sends the hero to the end other than the one at `currentPos`.
    void TeleportPlayer(platform::Vec3 currentPos);
    /// Moves `obj` to the other end, unless it is the object that just arrived there.
    void TeleportObj(platform::Vec3 currentPos, platform::SceneObject* obj);

private:
    [[nodiscard]] platform::SceneObject* OtherEnd(platform::Vec3 currentPos) const;
};

/// One end of a teleport: a trigger that hands the hero to its `Teleport`.
class TeleportPoint final : public platform::Behaviour {
public:
    platform::Ref<::Teleport> Teleport;

    static void Describe(platform::TypeInfo<TeleportPoint>& type);

    void OnTriggerBegin(platform::Collider& other) override;

protected:
    void OnCreate() override;
};
