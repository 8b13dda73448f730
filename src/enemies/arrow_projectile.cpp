/*
 * Flies an arrow on a physics body and turns a contact into a delayed or immediate blast. Init
 * sets the launch; contacts found during flight arrive in the two OnCollide methods, which hand
 * over to End, and End runs DestroyProjectile as a sequence. m_ending, m_stuck and m_endDelay
 * decide which contacts still count. The sequence finishes by deactivating the object, and
 * OnEnable resets it for another flight.
 */
#include "enemies/arrow_projectile.h"

#include <limits>

#include "audio/sound_manager.h"
#include "enemies/grenade.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"

void ArrowProjectile::Describe(platform::TypeInfo<ArrowProjectile>& type) {
    type.Field("parentToHitObject", &ArrowProjectile::parentToHitObject)
        .Field("destroyWhenContact", &ArrowProjectile::destroyWhenContact)
        .Field("DestroyEffect", &ArrowProjectile::DestroyEffect)
        .Field("soundHitEnemy", &ArrowProjectile::soundHitEnemy)
        .Field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume)
        .Field("soundHitNothing", &ArrowProjectile::soundHitNothing)
        .Field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume)
        .Field("_grenade", &ArrowProjectile::_grenade)
        .Field("explosionDamage", &ArrowProjectile::explosionDamage)
        .Field("explosionRadius", &ArrowProjectile::explosionRadius);
}

platform::Rigidbody* ArrowProjectile::Body() {
    if (!rig) rig = GetComponent<platform::Rigidbody>();
    return rig.Get();
}

void ArrowProjectile::Init(platform::Vec2 velocityForce, float gravityScale) {
    if (platform::Rigidbody* body = Body()) {
        body->gravityScale = gravityScale;
        body->SetVelocity(velocityForce);
    }
}

// The ending leaves the body kinematic and m_ending set, so both are undone here; otherwise a
// re-enabled arrow would hang still and ignore hits.
void ArrowProjectile::OnEnable() {
    Projectile::OnEnable();
    m_ending = false;
    m_stuck = false;
    if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

void ArrowProjectile::OnFirstFrame() {
    Projectile::OnFirstFrame();
}

void ArrowProjectile::OnUpdate() {
    // Copied before the base update, so a contact that starts the ending during this update leaves
    // m_stuck false until the next one.
    m_stuck = m_ending;
    Projectile::OnUpdate();
}

bool ArrowProjectile::End(float delay) {
    // One sweep can meet a wall and then an enemy behind it: the enemy's ending (at once) wins, and
    // the arrow still blows up only once.
    if (m_ending && delay >= m_endDelay) return false;
    // A wait already running is cancelled first: an arrow that got 3 s from a wall and then meets
    // an enemy in the same sweep restarts with 0 s, while the reverse order has returned above.
    StopSequence(m_end);
    m_ending = true;
    m_endDelay = delay;
    m_end = StartSequence(DestroyProjectile(delay));
    return true;
}

void ArrowProjectile::OnCollideTakeDamage(const platform::RaycastHit& hit, ICanTakeDamage& takedamage) {
    if (m_stuck) return;
    takedamage.TakeDamage(std::numeric_limits<int>::max(), {}, Owner(), {hit.point.x, hit.point.y, 0.0f});
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    End(0.0f);
}

void ArrowProjectile::OnCollideOther(const platform::RaycastHit& hit) {
    if (m_stuck) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    // It sticks in the first thing that stopped it.
    if (!End(3.0f)) return;
    const platform::Collider* other = hit.collider.Get();
    if (parentToHitObject && other) Object().SetParent(&other->Object(), true);
}

platform::Sequence ArrowProjectile::DestroyProjectile(float delay) {
    if (platform::Rigidbody* body = Body()) {
        body->SetVelocity({});
        body->SetKinematic(true);
    }
    if (!destroyWhenContact) co_await platform::WaitForSeconds{delay};
    // Read after the wait, because an arrow parented to a moving object has travelled with it
    // meanwhile.
    const platform::Vec3 at = GetTransform().Position();
    if (DestroyEffect) platform::EffectPool::Of(GetScene()).Take(DestroyEffect, at);
    // Without a template only the blast is lost; the object is still switched off below.
    if (!_grenade) {
        GetLog().Error("ArrowProjectile \"" + Object().Name() +
                       "\": no _grenade template set; the arrow ends without its blast");
    } else if (platform::SceneObject* blast = GetScene().Instantiate(*_grenade, at)) {
        if (Grenade* grenade = blast->GetComponentInChildren<Grenade>())
            grenade->Init(0.0f, explosionDamage, explosionRadius, true);
    }
    Object().SetActive(false);
}
