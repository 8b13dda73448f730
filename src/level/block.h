#pragma once

#include <vector>

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
class SpriteRenderer;
}  // namespace platform

/// An item block the hero strikes from below (or anything damages). Each hit may give a treasure
/// and knocks enemies standing on it; after the last hit it breaks, or stays as a used-up rock.
class Block final : public platform::Behaviour, public ICanTakeDamage {
public:
    enum class BlockTyle { Destroyable = 0, Rocky = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    /// Hits the block takes (below 1 counts as 1).
    int maxHit = 1;
    /// Upward knock-back (units/s) for enemies on top when the block is hit.
    float pushEnemyUp = 7.0f;
    /// World units: radius of the enemy search around `spawnPoint`.
    float sizeDetectEnemies = 0.25f;
    platform::TemplateRef DestroyEffect;
    /// One is picked at random per hit; an empty entry gives nothing that hit.
    std::vector<platform::TemplateRef> Treasure;
    /// Where treasure appears and enemies are searched (the block's own position when unset).
    platform::Ref<platform::SceneObject> spawnPoint;
    platform::SpriteRef imageBlockStatic;
    platform::AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;
    platform::AudioClipRef soundSpawn;
    float soundSpawnVolume = 0.5f;
    platform::Ref<platform::AnimatorComponent> anim;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    int currentHitLeft = 1;
    bool isWaitNextHit = false;

    static void Describe(platform::TypeInfo<Block>& type);

    /// One strike from below; the hero's head check calls it once per ray that meets the block,
    /// so strikes in the frame of an earlier one are dropped.
    void BoxHit();
    /// Any damage opens the block like a strike; the arguments are ignored.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence BoxHitCo();
    void CheckEnemiesOnTop();
    [[nodiscard]] platform::Vec3 SpawnPosition() const;
};
