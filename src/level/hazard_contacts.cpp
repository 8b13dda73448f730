/*
 * Turns trigger contacts into harm in three ways: ending the game or deactivating what was
 * touched, hurting the hero at a limited rate, or hurting whatever takes damage on chosen layers.
 * The last two share PushAway for the knock-back and apply it before the damage. Each limits
 * repeated hits with its own state, a timestamp in one and a flag in the other.
 */
#include "level/hazard_contacts.h"

#include "game/game_manager.h"
#include "game/interfaces.h"
#include "level/level_hero.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/player.h"

// Horizontally the push points from the object towards the hero, and to the right when both share
// the same x. Vertically it opposes the hero's motion, with standing still counted as rising. For
// a push of (5, 5), a hero to the left and falling gets (-5, 5); one to the right and rising gets
// (5, -5).
platform::Vec2 PushAway(const Player& hero, const platform::SceneObject& from, platform::Vec2 push) {
    const float side = hero.GetTransform().Position().x >= from.GetTransform().Position().x ? 1.0f : -1.0f;
    const float vertical = hero.velocity.y >= 0.0f ? 1.0f : -1.0f;
    return {push.x * side, -push.y * vertical};
}

// --- KillPlayerOnTouch ---------------------------------------------------------------------------

void KillPlayerOnTouch::Describe(platform::TypeInfo<KillPlayerOnTouch>& type) {
    type.Field("killEnemies", &KillPlayerOnTouch::killEnemies)
        .Field("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerBegin(platform::Collider& other) {
    platform::SceneObject& touched = other.Object();
    // Comes before the hero check, so with this set the hero is deactivated too and GameOver isn't
    // called from here.
    if (killAnything) {
        touched.SetActive(false);
        return;
    }
    if (const Player* hero = touched.GetComponent<Player>()) {
        if (hero->GodMode && hero->godObstacles == GodObstacles::Through) return;
        // A hero who is no longer playing doesn't end the game again.
        if (!hero->isPlaying) return;
        if (GameManager* manager = GameManager::Instance.Get()) manager->GameOver(false);
        // The hero's branch ends here, so killEnemies can't deactivate the hero.
        return;
    }
    // The target is switched off outright; its TakeDamage isn't called.
    if (killEnemies && touched.GetComponent<ICanTakeDamage>()) touched.SetActive(false);
}

// --- GiveDamageToPlayer --------------------------------------------------------------------------

void GiveDamageToPlayer::Describe(platform::TypeInfo<GiveDamageToPlayer>& type) {
    type.Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
        .Field("DestroyFx", &GiveDamageToPlayer::DestroyFx)
        .Field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
        .Field("rateDamage", &GiveDamageToPlayer::rateDamage)
        .Field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
        .Field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead)
        .Field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn)
        .Field("damageOnHead", &GiveDamageToPlayer::damageOnHead)
        .Field("headPoint", &GiveDamageToPlayer::headPoint);
}

void GiveDamageToPlayer::OnTriggerPersist(platform::Collider& other) {
    Player* hero = other.Object().GetComponent<Player>();
    if (!hero || !hero->isPlaying) return;
    const float now = static_cast<float>(Time().Time());
    // Despite its name, nextDamage holds the time of the last accepted contact. With rateDamage
    // 0.5, a contact accepted at 10.0 blocks others until 10.5. Head jumps use up the interval as
    // well.
    if (now < nextDamage + rateDamage) return;
    nextDamage = now;

    const platform::SceneObject* head = headPoint ? headPoint.Get() : &Object();
    // A hero above the head point bounces and hurts this object instead of being hurt. Without a
    // headPoint the object's own position is the limit.
    if (canBeKillOnHead && hero->GetTransform().Position().y > head->GetTransform().Position().y) {
        hero->SetForce(pushPlayerBeJumpOn, false);
        if (ICanTakeDamage* self = Object().GetComponent<ICanTakeDamage>())
            self->TakeDamage(damageOnHead, {}, &Object(), {});
        return;
    }
    if (DamageToPlayer == 0) return;
    // PushAway reads the hero's velocity, so it is worked out before SetForce and TakeDamage can
    // affect the hero.
    hero->SetForce(PushAway(*hero, Object(), pushPlayerBack), false);
    hero->TakeDamage(DamageToPlayer, {}, &Object(), {});
    // Reached just after damage was dealt; head jumps and a zero DamageToPlayer return earlier and
    // leave the object in place.
    if (isDestroyWhenHitPlayer) {
        if (DestroyFx) GetScene().Instantiate(*DestroyFx, GetTransform().Position());
        GetScene().Destroy(Object());
    }
}

// --- GiveDamageToTarget --------------------------------------------------------------------------

void GiveDamageToTarget::Describe(platform::TypeInfo<GiveDamageToTarget>& type) {
    type.Field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer, {"Contact", "FallTo"})
        .Field("Owner", &GiveDamageToTarget::Owner)
        .Field("Damage", &GiveDamageToTarget::Damage)
        .Field("targetLayer", &GiveDamageToTarget::targetLayer)
        .Field("pushTargetForce", &GiveDamageToTarget::pushTargetForce)
        .Field("repeatDamage", &GiveDamageToTarget::repeatDamage)
        .Field("damageRate", &GiveDamageToTarget::damageRate);
}

void GiveDamageToTarget::OnTriggerPersist(platform::Collider& other) {
    // Runs on every contact step, so many sequences start; those that find isWorked set end at
    // once.
    StartSequence(DamageCo(platform::Ref<platform::Collider>(&other)));
}

platform::Sequence GiveDamageToTarget::DamageCo(platform::Ref<platform::Collider> other) {
    platform::Collider* collider = other.Get();
    // The flag belongs to the hazard and not to a target, so one victim also shields the others
    // until it clears.
    if (!collider || isWorked || Damage == 0) co_return;
    const Player* hero = LevelHero(GetScene(), m_hero);
    // A FallTo hazard does nothing while the hero rises; a vertical speed of exactly 0 still lets
    // it hurt.
    if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && hero && hero->velocity.y > 0.0f) co_return;
    platform::SceneObject& target = collider->Object();
    if (!targetLayer.Contains(target.Layer())) co_return;
    if (ICanTakeDamage* victim = target.GetComponent<ICanTakeDamage>()) {
        isWorked = true;
        // The push goes first: once hurt, the blinking hero ignores pushes.
        if (Player* touchedHero = target.GetComponent<Player>())
            touchedHero->SetForce(PushAway(*touchedHero, Object(), pushTargetForce), false);
        platform::SceneObject* instigator = Owner ? Owner.Get() : &Object();
        victim->TakeDamage(Damage, {}, instigator, {pushTargetForce.x, pushTargetForce.y, 0.0f});
    }
    // isWorked was false on entry, so it is true here when this very sequence struck someone. With
    // damageRate 0.5, a strike at 10.0 allows the next from 10.5. Without repeatDamage the flag
    // stays set and the hazard strikes no more.
    if (isWorked && repeatDamage) {
        co_await platform::WaitForSeconds{damageRate};
        isWorked = false;
    }
}
