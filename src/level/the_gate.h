#pragma once

#include "game/floating_text.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class SpriteRenderer;
}

/// A door that lifts its leaf when the hero comes near. A locked one needs the level's key: without
/// it the gate says so once per approach; with it the key is spent and the gate stays unlocked.
class TheGate final : public platform::Behaviour {
public:
    /// The door leaf that moves.
    platform::Ref<platform::SceneObject> gate;
    /// Units/s.
    float speed = 2.0f;
    /// How far the leaf rises, units.
    float moveY = 3.0f;
    /// Reach of the hero check around this object, units.
    float checkingRadius = 0.2f;
    bool isLocked = false;
    /// Shown while the hero stands at the gate.
    platform::Ref<platform::SceneObject> buttonTrigger;
    platform::Ref<platform::SpriteRenderer> statusDoorSr;
    platform::SpriteRef lockedSprite;
    platform::SpriteRef openImage;
    platform::AudioClipRef soundOpen;
    platform::AudioClipRef soundLocked;
    platform::AudioClipRef soundUnlock;
    platform::Vec3 oriGatePos;
    FloatingTextParameter lockMessage{"Locked! Find the key", {0.0f, 1.5f}, {1.0f, 0.35f, 0.3f, 1.0f}};
    FloatingTextParameter unlockMessage{"Unlocked!", {0.0f, 1.5f}, {1.0f, 0.92156863f, 0.015686275f, 1.0f}};

    static void Describe(platform::TypeInfo<TheGate>& type);

    /// True when the gate may open; spends the key on a locked gate when the hero carries one.
    bool OpenGate();
    /// The gate is opening or open.
    [[nodiscard]] bool IsOpening() const { return m_opening; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;

private:
    platform::Sequence CheckCo();
    platform::Sequence OpenCo();
    [[nodiscard]] bool HeroInReach();
    void ShowButton(bool shown);
    void ShowMessage(const FloatingTextParameter& message);
    void ShowLockSign();

    bool m_opening = false;
};
