/*
 * Turns an enemy's health and effect into looks by polling the `Enemy` once a frame in the late
 * update, without any call from it. A drop in health starts a flash timer, a change of effect
 * swaps the overlays and plays a sound, and the sprite's tint is then worked out afresh.
 * `m_lastHealth` and `m_shown` hold what was last seen, so a change is noticed once.
 */
#include "enemies/enemy_status_look.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/enemy.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"

void EnemyStatusLook::Describe(platform::TypeInfo<EnemyStatusLook>& type) {
    type.Field("body", &EnemyStatusLook::body)
        .Field("frozenLook", &EnemyStatusLook::frozenLook)
        .Field("burningLook", &EnemyStatusLook::burningLook)
        .Field("shockedLook", &EnemyStatusLook::shockedLook)
        .Field("frozenTint", &EnemyStatusLook::frozenTint)
        .Field("burningTint", &EnemyStatusLook::burningTint)
        .Field("shockedTint", &EnemyStatusLook::shockedTint)
        .Field("hitFlashTint", &EnemyStatusLook::hitFlashTint)
        .Field("hitFlashTime", &EnemyStatusLook::hitFlashTime)
        .Field("shockFlicker", &EnemyStatusLook::shockFlicker)
        .Field("soundFreeze", &EnemyStatusLook::soundFreeze)
        .Field("soundBurn", &EnemyStatusLook::soundBurn)
        .Field("soundShock", &EnemyStatusLook::soundShock);
}

// Hides overlays the template may have left active, which matches `m_shown` starting at `NONE`.
void EnemyStatusLook::OnFirstFrame() {
    m_enemy = GetComponent<Enemy>();
    if (!body) body = GetComponentInChildren<platform::SpriteRenderer>();
    if (Enemy* e = m_enemy.Get()) m_lastHealth = e->health;
    Show(ENEMYEFFECT::NONE);
}

void EnemyStatusLook::Show(ENEMYEFFECT effect) const {
    const auto toggle = [](const platform::Ref<platform::SceneObject>& look, bool on) {
        if (platform::SceneObject* o = look.Get()) o->SetActive(on);
    };
    toggle(frozenLook, effect == ENEMYEFFECT::FREEZE);
    toggle(burningLook, effect == ENEMYEFFECT::BURNING);
    toggle(shockedLook, effect == ENEMYEFFECT::SHOKING);
}

void EnemyStatusLook::OnLateUpdate() {
    const Enemy* e = m_enemy.Get();
    if (!e) return;
    const float dt = Time().DeltaTime();
    m_clock += dt;
    // Its first frame may come before the enemy's start-up has set the health.
    if (e->currentHealth > 0 && e->currentHealth < m_lastHealth) m_flash = hitFlashTime;
    // A zero on a living enemy is not remembered, as it may only mean start-up has not run. With
    // 100 remembered, a hit to 70 flashes once and 70 becomes the new mark; healing raises the
    // mark without a flash.
    if (e->currentHealth > 0 || e->isDead) m_lastHealth = e->currentHealth;
    m_flash = std::fmax(0.0f, m_flash - dt);

    // A dead body keeps only its fire, which its burn timer puts out with it.
    const ENEMYEFFECT effect =
        e->isDead && e->enemyEffect != ENEMYEFFECT::BURNING ? ENEMYEFFECT::NONE : e->enemyEffect;
    // Acts only on a change, so a lasting effect does not restart its sound each frame. An effect
    // without an overlay, such as `EXPLOSION`, just hides all three.
    if (effect != m_shown) {
        if (effect == ENEMYEFFECT::FREEZE) SoundManager::PlaySfx(soundFreeze);
        if (effect == ENEMYEFFECT::BURNING) SoundManager::PlaySfx(soundBurn);
        if (effect == ENEMYEFFECT::SHOKING) SoundManager::PlaySfx(soundShock);
        m_shown = effect;
        Show(effect);
    }
    platform::SpriteRenderer* sprite = body.Get();
    if (!sprite) return;
    // Later assignments win: white, then the effect's tint, then the hit flash over both.
    platform::Color tint = platform::Color::White();
    if (effect == ENEMYEFFECT::FREEZE) tint = frozenTint;
    if (effect == ENEMYEFFECT::BURNING) tint = burningTint;
    // With a flicker of 0.06, a clock of 0.05 gives step 0 and the shock tint, 0.07 gives step 1
    // and white. The test for a positive flicker also guards the division.
    if (effect == ENEMYEFFECT::SHOKING && shockFlicker > 0.0f)
        tint = static_cast<int>(m_clock / shockFlicker) % 2 == 0 ? shockedTint : platform::Color::White();
    if (m_flash > 0.0f) tint = hitFlashTint;
    // Alpha stays the sprite's own, so a fade set elsewhere survives the tinting.
    tint.a = sprite->color.a;
    sprite->color = tint;
}
