#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class SpriteRenderer;
}

/// A straw target to practise the sword and the darts on: it flinches at each hit, breaks when
/// its health runs out and stands up again `respawnTime` seconds later. While broken it takes no
/// hits and lets darts fly past.
class TrainingDummy final : public platform::Behaviour, public ICanTakeDamage, public IHasHealth {
public:
    int maxHealth = 90;
    int health = 90;
    platform::SpriteRef intactSprite;
    platform::SpriteRef hitSprite;
    platform::SpriteRef brokenSprite;
    /// Seconds the hit pose shows.
    float flinchTime = 0.2f;
    /// Seconds from breaking to standing again.
    float respawnTime = 3.0f;
    platform::AudioClipRef hitSound;
    platform::AudioClipRef breakSound;
    /// Every hit taken, for the trace and for tests.
    int hitsTaken = 0;

    static void Describe(platform::TypeInfo<TrainingDummy>& type);

    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    [[nodiscard]] bool IsBroken() const { return m_broken; }
    [[nodiscard]] int CurrentHealth() const override { return health; }
    [[nodiscard]] bool IsDead() const override { return m_broken; }
    /// Back to full health, standing.
    void Restore();

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence Flinch();
    void ShowSprite(const platform::SpriteRef& sprite) const;
    void SetColliders(bool on) const;

    platform::Ref<platform::SpriteRenderer> m_sprite;
    platform::SequenceHandle m_flinch;
    bool m_broken = false;
};
