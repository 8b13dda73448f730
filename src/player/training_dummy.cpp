/*
 * Runs a target through standing, flinching and broken. `TakeDamage` drives the cycle: a hit that
 * leaves some health starts the `Flinch` sequence, while the one that empties it switches the
 * colliders off and schedules `Restore`, which puts everything back. `m_broken` is the shared
 * state: it makes `TakeDamage` ignore hits and keeps a flinch from drawing the intact sprite over
 * the broken one.
 */
#include "player/training_dummy.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

void TrainingDummy::Describe(platform::TypeInfo<TrainingDummy>& type) {
    // `TakeDamage` schedules "Restore" by this same text name, so change both strings together.
    type.Field("maxHealth", &TrainingDummy::maxHealth)
        .Field("intactSprite", &TrainingDummy::intactSprite)
        .Field("hitSprite", &TrainingDummy::hitSprite)
        .Field("brokenSprite", &TrainingDummy::brokenSprite)
        .Field("flinchTime", &TrainingDummy::flinchTime)
        .Field("respawnTime", &TrainingDummy::respawnTime)
        .Field("hitSound", &TrainingDummy::hitSound)
        .Field("breakSound", &TrainingDummy::breakSound)
        .Op("Restore", &TrainingDummy::Restore);
}

void TrainingDummy::OnFirstFrame() {
    m_sprite = GetComponent<platform::SpriteRenderer>();
    health = maxHealth;
    ShowSprite(intactSprite);
}

void TrainingDummy::TakeDamage(int damage, platform::Vec2 /*force*/, platform::SceneObject* /*instigator*/,
                               platform::Vec3 /*hitPoint*/) {
    if (m_broken) return;
    ++hitsTaken;
    // Negative damage counts as zero, so a hit cannot heal, and health stops at zero: 30 left and
    // a hit of 50 gives 0. From 90, the third hit of 30 breaks the dummy.
    health = std::max(0, health - std::max(0, damage));
    // Practice is about numbers: every hit says what it did, so a trace shows it.
    GetLog().Info(Object().Name() + " hit for " + std::to_string(damage) + ", " + std::to_string(health) +
                  " left");
    if (health > 0) {
        SoundManager::PlaySfx(hitSound);
        // Without this the earlier flinch would run out first and cut the new hit's pose short.
        StopSequence(m_flinch);
        m_flinch = StartSequence(Flinch());
        return;
    }
    m_broken = true;
    StopSequence(m_flinch);
    SoundManager::PlaySfx(breakSound);
    ShowSprite(brokenSprite);
    SetColliders(false);
    // Scheduled rather than a sequence, so switching the dummy off and on does not lose it.
    Invoke("Restore", respawnTime);
}

void TrainingDummy::Restore() {
    m_broken = false;
    health = maxHealth;
    ShowSprite(intactSprite);
    SetColliders(true);
}

platform::Sequence TrainingDummy::Flinch() {
    ShowSprite(hitSprite);
    co_await platform::WaitForSeconds{flinchTime};
    if (!m_broken) ShowSprite(intactSprite);
}

// An unassigned sprite keeps the current picture instead of blanking the renderer.
void TrainingDummy::ShowSprite(const platform::SpriteRef& sprite) const {
    if (platform::SpriteRenderer* renderer = m_sprite.Get(); renderer && sprite) renderer->sprite = sprite;
}

void TrainingDummy::SetColliders(bool on) const {
    for (platform::Collider* c : GetComponents<platform::Collider>())
        c->SetEnabled(on);
}
