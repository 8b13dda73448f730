#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

class Player;

/// A zone that ends the run when the hero touches it, except while the hero is invincible and its
/// god obstacles are `Through`. It may also remove enemies, or anything at all.
class KillPlayerOnTouch final : public platform::Behaviour {
public:
    /// Removes (deactivates) anything that can be hurt.
    bool killEnemies = false;
    /// Removes (deactivates) whatever touches it, the hero's object included.
    bool killAnything = false;

    static void Describe(platform::TypeInfo<KillPlayerOnTouch>& type);
    void OnTriggerBegin(platform::Collider& other) override;
};

/// Hurts and pushes back the hero while it touches the object, at most every `rateDamage`
/// seconds. With `canBeKillOnHead` a hero above `headPoint` bounces off instead and the object
/// takes `damageOnHead`.
class GiveDamageToPlayer final : public platform::Behaviour {
public:
    bool isDestroyWhenHitPlayer = false;
    platform::TemplateRef DestroyFx;
    int DamageToPlayer = 35;
    /// Least seconds between two hits.
    float rateDamage = 0.2f;
    /// Push away from the object (x) and against the hero's vertical motion (y), units/s.
    platform::Vec2 pushPlayerBack{8.0f, 5.0f};
    /// Game time of the latest hit.
    float nextDamage = 0.0f;
    bool canBeKillOnHead = false;
    platform::Vec2 pushPlayerBeJumpOn{0.0f, 6.0f};
    int damageOnHead = 0;
    /// The stomp line; the object's own position when empty.
    platform::Ref<platform::SceneObject> headPoint;

    static void Describe(platform::TypeInfo<GiveDamageToPlayer>& type);
    void OnTriggerPersist(platform::Collider& other) override;
};

/// Hurts whatever on `targetLayer` touches it, with a pause of `damageRate` between hits (or once
/// until enabled again, without `repeatDamage`). `FallTo` spares everything while the hero rises.
class GiveDamageToTarget final : public platform::Behaviour {
public:
    enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    /// Named as the instigator; the object itself when empty.
    platform::Ref<platform::SceneObject> Owner;
    int Damage = 20;
    platform::LayerMask targetLayer;
    /// Given as the hit point to the target, and as a push to the hero, signed away from us.
    platform::Vec2 pushTargetForce;
    bool repeatDamage = true;
    float damageRate = 0.1f;
    bool isWorked = false;

    static void Describe(platform::TypeInfo<GiveDamageToTarget>& type);
    void OnTriggerPersist(platform::Collider& other) override;

protected:
    void OnEnable() override { isWorked = false; }

private:
    platform::Sequence DamageCo(platform::Ref<platform::Collider> other);

    platform::Ref<Player> m_hero;
};

/// The push of a damaging object on the hero: `push.x` away from `from` (to the right when level),
/// `push.y` against the hero's vertical motion (down while it rises or stands, up while it falls).
[[nodiscard]] platform::Vec2 PushAway(const Player& hero, const platform::SceneObject& from,
                                      platform::Vec2 push);
