#include "player/range_attack.h"

#include "platform/core/scene_object.h"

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

bool RangeAttack::Fire(bool /*power*/) {
    // No projectile to release yet: a refused throw changes nothing.
    return false;
}
