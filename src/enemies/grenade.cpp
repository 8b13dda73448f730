/*
 * Runs a bomb from first contact to blast. A collision starts the `Fuse` sequence, which ends in
 * `DoExplosion`; `Init` or an outside caller can reach the blast directly. `isBlowingUp` keeps a
 * second fuse from starting and `m_exploded` keeps the blast to one.
 */
#include "enemies/grenade.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/interfaces.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"

void Grenade::Describe(platform::TypeInfo<Grenade>& type) {
    type.Field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded)
        .Field("soundDestroy", &Grenade::soundDestroy)
        .Field("DestroyFX", &Grenade::DestroyFX)
        .Field("collisionLayer", &Grenade::collisionLayer)
        .Field("makeDamage", &Grenade::makeDamage)
        .Field("radius", &Grenade::radius)
        .Op("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::OnFirstFrame() {
    anim = GetComponent<platform::AnimatorComponent>();
}

// The values are stored before the optional blast, so an immediate explosion already uses the new
// damage and radius.
void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
    delayBlowOnGrounded = _delayBlowOnGrounded;
    makeDamage = _damage;
    radius = _radius;
    if (blowImmediately) DoExplosion();
}

void Grenade::OnCollisionBegin(const platform::Collision& /*collision*/) {
    if (isBlowingUp || m_exploded) return;
    StartSequence(Fuse());
}

// Waits frame by frame while the animation speeds up. A delay of 0 skips the loop and goes
// straight to the blast.
platform::Sequence Grenade::Fuse() {
    isBlowingUp = true;
    float counter = 0.0f;
    while (counter < delayBlowOnGrounded) {
        const float dt = Time().DeltaTime();
        // Looked up again on each pass: with no animator the fuse still burns, only without the
        // speed-up.
        if (platform::AnimatorComponent* a = anim.Get()) {
            const float speed = a->Speed();
            // Eases the speed towards 3: from 1, a frame of 0.02 s gives 1 + 2 * 0.04 = 1.08. The
            // cap at 1 keeps a frame longer than half a second from overshooting.
            a->SetSpeed(speed + (3.0f - speed) * std::min(1.0f, 2.0f * dt));
        }
        counter += dt;
        co_await platform::NextFrame{};
    }
    DoExplosion();
}

void Grenade::DoExplosion() {
    // An arrow's blast and a lit fuse can both reach here in one tick; one bomb, one blast.
    if (m_exploded) return;
    // Set before any damage is dealt, so a `TakeDamage` that leads back here finds the blast
    // already done.
    m_exploded = true;
    platform::Scene& scene = GetScene();
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(scene);
    const platform::Vec3 at = GetTransform().Position();
    for (platform::Collider* collider : world.OverlapCircleAll(at.xy(), radius, collisionLayer)) {
        platform::SceneObject& other = collider->Object();
        // An earlier hit of this blast may have removed it.
        if (other.IsDestroyed()) continue;
        if (ICanTakeDamage* target = other.GetComponent<ICanTakeDamage>())
            target->TakeDamage(makeDamage, {}, &Object(), {});
    }
    const GameManager* manager = GameManager::Instance.Get();
    const platform::LayerMask ground = manager ? manager->groundLayer : platform::LayerMask{};
    for (const platform::TemplateRef& fx : DestroyFX) {
        if (!fx) continue;
        const platform::RaycastHit floor = world.Raycast(at.xy(), {0.0f, -1.0f}, 100.0f, ground);
        // Without a floor within reach the effect appears at the bomb itself.
        const platform::Vec3 place = floor ? platform::Vec3{floor.point.x, floor.point.y, 0.0f} : at;
        platform::EffectPool::Of(scene).Take(fx, place);
    }
    SoundManager::PlaySfx(soundDestroy);
    // Removal comes last, once damage, effects and sound are done.
    scene.Destroy(Object());
}
