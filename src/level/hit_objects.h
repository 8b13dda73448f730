#pragma once

#include <vector>

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class AnimatorComponent;
class LineRenderer;
}  // namespace platform

/// A breakable thing (barrel, crate, pot): hurt by hits until its health runs out, then gone.
class SmartDamageObject final : public platform::Behaviour, public ICanTakeDamage {
public:
    bool canBeHit = true;
    platform::TemplateRef HurtEffect;
    platform::TemplateRef DestroyEffect;
    float health = 50.0f;
    float currentHealth = 0.0f;
    platform::AudioClipRef hurtSound;
    platform::AudioClipRef deadSound;
    bool isDead = false;

    static void Describe(platform::TypeInfo<SmartDamageObject>& type);
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnFirstFrame() override;
};

/// A pendulum swinging between -`angle` and +`angle` about its pivot, drawn with a rope through
/// `objectLocalWaypoints`; it starts by itself or when first hit, away from the hitter.
class SmartRotationObject final : public platform::Behaviour, public ICanTakeDamage {
public:
    enum class StartRotate { AutoRotate = 0, HitToRotate = 1 };
    enum class StartDirection { Left = 0, Right = 1 };

    platform::AudioClipRef soundHit;
    StartRotate startAction = StartRotate::AutoRotate;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    /// Swing amplitude, degrees.
    float angle = 45.0f;
    /// Mean swing speed, degrees per second.
    float speed = 1.0f;
    float easeAmount = 0.0f;
    /// The current swing's ends, degrees from the left end.
    float from = 0.0f;
    float to = 0.0f;
    bool drawLine = false;
    std::vector<platform::Ref<platform::SceneObject>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    float offsetLineZ = -1.0f;
    platform::Ref<platform::LineRenderer> lineRen;
    float percentBetweenWaypoints = 0.0f;
    bool isWorking = false;

    static void Describe(platform::TypeInfo<SmartRotationObject>& type);

    /// Starts swinging toward `direction` from upright.
    void Work(StartDirection direction);
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// Something that turns one `angleStep` each time it is hit (a lever, a rotating block); hits while
/// it turns are ignored. Its animation's bool "open" is on while it turns.
class RotateObjController final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::Ref<platform::AnimatorComponent> anim;
    /// Degrees per turn.
    float angleStep = 45.0f;
    /// The part that turns; this object when empty.
    platform::Ref<platform::SceneObject> target;
    /// Turns per second.
    float speedRotate = 10.0f;
    bool isRotating = false;

    static void Describe(platform::TypeInfo<RotateObjController>& type);
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnUpdate() override;

private:
    float m_from = 0.0f;
    float m_to = 0.0f;
    float m_fraction = 0.0f;
};
