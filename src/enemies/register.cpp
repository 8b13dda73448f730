/*
 * Enters the behaviours for enemies and their projectiles into the registry it is given, each
 * under a string equal to its class name. Four entries also name a base class as the second
 * template argument, so for those the registry learns of the derived class and its base together.
 * The function keeps no state of its own.
 */
#include "enemies/register.h"

#include "enemies/arrow_projectile.h"
#include "enemies/check_target_helper.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bomber_attack.h"
#include "enemies/enemy_call_minion.h"
#include "enemies/enemy_grounded.h"
#include "enemies/enemy_melee_attack.h"
#include "enemies/enemy_range_attack.h"
#include "enemies/enemy_spawn_item.h"
#include "enemies/enemy_status_look.h"
#include "enemies/enemy_throw_attack.h"
#include "enemies/grenade.h"
#include "enemies/health_bar_enemy_new.h"
#include "enemies/pathed_projectile.h"
#include "enemies/projectile.h"
#include "enemies/simple_projectile.h"
#include "enemies/smart_enemy_grounded.h"
#include "enemies/standing_enemy.h"
#include "enemies/status_effect_zone.h"
#include "platform/core/type_registry.h"

void RegisterEnemyTypes(platform::TypeRegistry& registry) {
    // Goes in ahead of SimpleProjectile and ArrowProjectile, which name it as their base; keep a
    // base above its subclasses when adding another kind of shot.
    registry.Register<Projectile>("Projectile");
    registry.Register<SimpleProjectile, Projectile>("SimpleProjectile");
    registry.Register<ArrowProjectile, Projectile>("ArrowProjectile");
    registry.Register<Grenade>("Grenade");
    registry.Register<PathedProjectile>("PathedProjectile");
    registry.Register<PathedProjectileSpawner>("PathedProjectileSpawner");
    registry.Register<PathDefinition>("PathDefinition");
    // Likewise precedes the two entries that pass it as their base, StandingEnemy next and
    // SmartEnemyGrounded further down.
    registry.Register<Enemy>("Enemy");
    registry.Register<StandingEnemy, Enemy>("StandingEnemy");
    registry.Register<HealthBarEnemyNew>("HealthBarEnemyNew");
    registry.Register<CheckTargetHelper>("CheckTargetHelper");
    registry.Register<EnemyMeleeAttack>("EnemyMeleeAttack");
    registry.Register<EnemyRangeAttack>("EnemyRangeAttack");
    registry.Register<EnemyThrowAttack>("EnemyThrowAttack");
    registry.Register<EnemyCallMinion>("EnemyCallMinion");
    registry.Register<EnemyBomberAttack>("EnemyBomberAttack");
    registry.Register<EnemySpawnItem>("EnemySpawnItem");
    registry.Register<SmartEnemyGrounded, Enemy>("SmartEnemyGrounded");
    registry.Register<EnemyGrounded>("EnemyGrounded");
    registry.Register<EnemyStatusLook>("EnemyStatusLook");
    registry.Register<StatusEffectZone>("StatusEffectZone");
}
