/*
 * Throws the hero's darts, normal or power, as a fan of pooled projectiles. Fire checks supply and
 * cooldown, pays for the throw and starts a delayed sequence; after the delay ReleaseDarts reads
 * where the hero is and which way it faces, and launches the darts. Both kinds share one cooldown,
 * while each draws on its own supply in GlobalValue. Player's wallSliding flag turns the throw
 * away from the wall.
 */
#include "player/range_attack.h"

#include "audio/sound_manager.h"
#include "enemies/projectile.h"
#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/player.h"

void RangeAttack::Describe(platform::TypeInfo<RangeAttack>& type) {
    type.Field("FirePoint", &RangeAttack::FirePoint)
        .Field("standToFire", &RangeAttack::standToFire)
        .Field("standTime", &RangeAttack::standTime)
        .Field("fireDelay", &RangeAttack::fireDelay)
        .Field("fireRate", &RangeAttack::fireRate)
        .Field("inverseDirection", &RangeAttack::inverseDirection)
        .Field("bulletSpeed", &RangeAttack::bulletSpeed)
        .Field("normalSpeadBullet", &RangeAttack::normalSpeadBullet)
        .Field("Projectile", &RangeAttack::Projectile)
        .Field("normalDamage", &RangeAttack::normalDamage)
        .Field("useTrack", &RangeAttack::useTrack)
        .Field("speadBullet", &RangeAttack::speadBullet)
        .Field("ProjectilePower", &RangeAttack::ProjectilePower)
        .Field("powerDamage", &RangeAttack::powerDamage)
        .Field("soundAttack", &RangeAttack::soundAttack);
}

void RangeAttack::OnFirstFrame() {
    // The stored bonus is a real number; darts deal whole damage.
    extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("dart"));
}

// True means a throw is scheduled, not that darts are flying yet. The dart is paid for here,
// before the delay, and a refused throw costs nothing and leaves the cooldown alone.
bool RangeAttack::Fire(bool power) {
    const double now = Time().Time();
    if (power) {
        if (GlobalValue::powerBullet() < 1 || now < nextFire) return false;
        nextFire = now + fireRate;
        GlobalValue::powerBullet(GlobalValue::powerBullet() - 1);
        StartSequence(Release(fireDelay, true));
        return true;
    }
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    // Without a DefaultValue instance the supply counts as limited.
    const bool unlimited = defaults && defaults->defaultBulletMax;
    const GameManager* manager = GameManager::Instance.Get();
    const bool counterHidden = manager && manager->hideGUI;
    const int stored = GlobalValue::Bullets();
    if (!unlimited && stored <= 0 && !counterHidden) return false;
    if (now < nextFire) return false;
    nextFire = now + fireRate;
    // A level without the counter throws from an empty supply; the store never goes below 0.
    if (!unlimited && stored > 0) GlobalValue::Bullets(stored - 1);
    StartSequence(Release(fireDelay, false));
    return true;
}

platform::Sequence RangeAttack::Release(float delay, bool power) {
    // Facing, position and wall state are read after this wait, so a hero that turns in the
    // meantime throws the new way.
    co_await platform::WaitForSeconds{delay};
    ReleaseDarts(power);
}

void RangeAttack::ReleaseDarts(bool power) {
    const Player* player = GetComponentInParent<Player>();
    platform::SceneObject& hero = player ? player->Object() : Object();
    const bool wallSliding = player && player->wallSliding;

    // Only the sign of the scale is used, so a resized hero does not change the dart's direction
    // vector.
    platform::Vec2 direction{hero.GetTransform().LocalScale().x > 0.0f ? 1.0f : -1.0f, 0.0f};
    // A dart thrown from a wall flies away from it.
    if (inverseDirection || wallSliding) direction.x = -direction.x;

    const platform::SceneObject* point = FirePoint.Get();
    platform::Vec3 spawn = point ? point->GetTransform().Position() : GetTransform().Position();
    // Starts at the hero's centre line, as the fire point may lie on the side of the wall.
    if (wallSliding) spawn.x = hero.GetTransform().Position().x;

    const platform::TemplateRef& source = power ? ProjectilePower : Projectile;
    const int count = power ? speadBullet : normalSpeadBullet;
    const int damage = (power ? powerDamage : normalDamage) + extraDamage;
    // Only the darts are missing in this case: the loop is skipped, but the supply is already
    // spent and the sound still plays.
    if (!source) {
        GetLog().Warning(std::string("RangeAttack on \"") + hero.Name() + "\": no " +
                         (power ? "ProjectilePower" : "Projectile") + " template to throw");
    }
    platform::EffectPool& pool = platform::EffectPool::Of(GetScene());
    for (int i = 0; source && i < count; ++i) {
        // The fan: 0, +0.1, -0.1, +0.2, -0.2, ... as each dart's change adds to the last.
        const float s = (i % 2 == 1) ? 1.0f : -1.0f;
        // The steps are 0, +0.1, -0.2 and +0.3, so three darts get the heights 0, 0.1 and -0.1.
        // The x part stays at 1 or -1, so the outer darts have a slightly longer vector.
        direction.y += static_cast<float>(i) * 0.1f * s;
        // Darts return to the pool when their flight ends, so normal darts are pooled too rather
        // than left behind as one switched-off copy per throw.
        platform::SceneObject* dart = pool.Take(source, spawn, platform::Quat::Identity(), false);
        if (!dart) continue;
        if (::Projectile* projectile = dart->GetComponent<::Projectile>())
            projectile->Initialize(&hero, direction, {0.0f, 0.0f}, power, power && useTrack, damage,
                                   bulletSpeed);
        // Taken from the pool switched off and turned on only now, so the dart does not become
        // active with the direction and damage of an earlier flight.
        dart->SetActive(true);
    }
    SoundManager::PlaySfx(soundAttack);
}
