#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"

/// A treasure box that opens once, when struck from below or damaged by anything: it drops its
/// loot (an `EnemySpawnItem` on the same object), then shows its open picture or breaks.
class BrokenTreasure final : public platform::Behaviour, public ICanTakeDamage {
public:
    enum class BlockTyle { Destroyable = 0, ChangeSprite = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    /// Shown by a `ChangeSprite` box once open.
    platform::SpriteRef changeSprite;
    /// Copied where a `Destroyable` box breaks.
    platform::TemplateRef destroyFX;
    float volume = 0.6f;
    platform::AudioClipRef sound;
    bool isWorked = false;

    static void Describe(platform::TypeInfo<BrokenTreasure>& type);

    /// Struck from below: opens, and the hero's rise stops against the box.
    void BoxHit();
    /// Opens as if the hero had damaged it, without touching the hero's speed.
    void DestroyAndGivePlayerProp();
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
};
