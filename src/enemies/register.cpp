#include "enemies/register.h"

#include "enemies/arrow_projectile.h"
#include "enemies/grenade.h"
#include "enemies/pathed_projectile.h"
#include "enemies/projectile.h"
#include "enemies/simple_projectile.h"
#include "platform/core/type_registry.h"

void RegisterEnemyTypes(platform::TypeRegistry& registry) {
    registry.Register<Projectile>("Projectile");
    registry.Register<SimpleProjectile, Projectile>("SimpleProjectile");
    registry.Register<ArrowProjectile, Projectile>("ArrowProjectile");
    registry.Register<Grenade>("Grenade");
    registry.Register<PathedProjectile>("PathedProjectile");
    registry.Register<PathedProjectileSpawner>("PathedProjectileSpawner");
    registry.Register<PathDefinition>("PathDefinition");
}
