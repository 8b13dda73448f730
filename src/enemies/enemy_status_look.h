#pragma once

#include "enemies/enemy_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

class Enemy;
namespace platform {
class SpriteRenderer;
}

/// How an enemy's state reads on screen: a flash on every hit, a tint and an overlay while frozen,
/// burning or shocked (with a sound as each begins), and the overlays gone with the body. It only
/// watches its `Enemy`; it changes nothing the enemy reads.
class EnemyStatusLook final : public platform::Behaviour {
public:
    /// The body's sprite; the first sprite renderer of the object or its children when unset.
    platform::Ref<platform::SpriteRenderer> body;
    // Shown while the effect lasts (children of the enemy, hidden otherwise).
    platform::Ref<platform::SceneObject> frozenLook;
    platform::Ref<platform::SceneObject> burningLook;
    platform::Ref<platform::SceneObject> shockedLook;
    platform::Color frozenTint{0.55f, 0.8f, 1.0f, 1.0f};
    platform::Color burningTint{1.0f, 0.55f, 0.3f, 1.0f};
    platform::Color shockedTint{1.0f, 1.0f, 0.45f, 1.0f};
    platform::Color hitFlashTint{1.0f, 0.35f, 0.35f, 1.0f};
    /// Seconds each hit flashes.
    float hitFlashTime = 0.12f;
    /// Seconds between the flickers of a shock.
    float shockFlicker = 0.06f;
    platform::AudioClipRef soundFreeze;
    platform::AudioClipRef soundBurn;
    platform::AudioClipRef soundShock;

    static void Describe(platform::TypeInfo<EnemyStatusLook>& type);

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void Show(ENEMYEFFECT effect) const;

    platform::Ref<Enemy> m_enemy;
    ENEMYEFFECT m_shown = ENEMYEFFECT::NONE;
    int m_lastHealth = 0;
    float m_flash = 0.0f;
    float m_clock = 0.0f;
};
