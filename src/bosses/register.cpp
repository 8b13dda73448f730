/*
 * Registers the boss classes with the type registry, each under a string equal to its C++ name.
 * The string is a separate literal, so renaming a class leaves its registered name as it was until
 * the literal is edited too.
 */
#include "bosses/register.h"

#include "bosses/boss1_attack_order.h"
#include "bosses/boss_1.h"
#include "bosses/boss_healthbar.h"
#include "bosses/boss_projectiles.h"
#include "platform/core/type_registry.h"

void RegisterBossTypes(platform::TypeRegistry& registry) {
    registry.Register<BOSS_1>("BOSS_1");
    registry.Register<Boss1AttackOrder>("Boss1AttackOrder");
    registry.Register<BossHealthbar>("BossHealthbar");
    registry.Register<ChasingStone>("ChasingStone");
    registry.Register<TornadoBullet>("TornadoBullet");
    registry.Register<SpreadBullet>("SpreadBullet");
    registry.Register<FallingProjectileBullet>("FallingProjectileBullet");
    registry.Register<FallingProjectileBulletBullet>("FallingProjectileBulletBullet");
    registry.Register<Boss_SuperAttackFlame>("Boss_SuperAttackFlame");
}
