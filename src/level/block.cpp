/*
 * Runs a block that takes a set number of hits, can give out a random treasure on each, and ends
 * by breaking or by changing to a static image. BoxHit and TakeDamage lead to the same sequence,
 * which spawns the treasure, hurts enemies around the spawn position, counts the hit and holds the
 * block closed until the next frame. BoxHit refuses hits while that sequence waits and once the
 * count has reached 0.
 */
#include "level/block.h"

#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/random.h"

void Block::Describe(platform::TypeInfo<Block>& type) {
    type.Field("blockTyle", &Block::blockTyle, {"Destroyable", "Rocky"})
        .Field("maxHit", &Block::maxHit)
        .Field("pushEnemyUp", &Block::pushEnemyUp)
        .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
        .Field("DestroyEffect", &Block::DestroyEffect)
        .Field("Treasure", &Block::Treasure)
        .Field("spawnPoint", &Block::spawnPoint)
        .Field("imageBlockStatic", &Block::imageBlockStatic)
        .Field("soundDestroy", &Block::soundDestroy)
        .Field("soundDestroyVolume", &Block::soundDestroyVolume)
        .Field("soundSpawn", &Block::soundSpawn)
        .Field("soundSpawnVolume", &Block::soundSpawnVolume)
        .Op("BoxHit", &Block::BoxHit);
}

void Block::OnFirstFrame() {
    anim = GetComponent<platform::AnimatorComponent>();
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    // At least one hit, so a maxHit of 0 or less still gives a block that can be struck.
    currentHitLeft = maxHit < 1 ? 1 : maxHit;
}

void Block::BoxHit() {
    if (isWaitNextHit || currentHitLeft < 1) return;
    StartSequence(BoxHitCo());
}

void Block::TakeDamage(int /*damage*/, platform::Vec2 /*force*/, platform::SceneObject* /*instigator*/,
                       platform::Vec3 /*hitPoint*/) {
    BoxHit();
}

platform::Vec3 Block::SpawnPosition() const {
    if (const platform::SceneObject* point = spawnPoint.Get()) return point->GetTransform().Position();
    return GetTransform().Position();
}

platform::Sequence Block::BoxHitCo() {
    // Raised before spawning and hurting enemies, so a hit those cause on this block is ignored.
    isWaitNextHit = true;
    platform::TemplateRef chosen;
    // An empty list or a null entry leaves chosen null, which means no treasure for this hit.
    if (!Treasure.empty())
        chosen = Treasure[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(Treasure.size())))];
    if (chosen) {
        GetScene().Instantiate(*chosen, SpawnPosition());
        SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
    }
    CheckEnemiesOnTop();
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger("hit");
    currentHitLeft -= 1;
    // With maxHit 3 the count goes 2, 1, 0: the first two hits reopen the block a frame later, the
    // third goes on to the final state.
    if (currentHitLeft >= 1) {
        co_await platform::NextFrame{};
        isWaitNextHit = false;
        co_return;
    }
    // A Rocky block stays in the scene; its count of 0 makes BoxHit refuse it from now on.
    if (blockTyle == BlockTyle::Rocky) {
        if (platform::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->sprite = imageBlockStatic;
    } else {
        // The spawn sound has already played when a treasure came out.
        if (!chosen) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
        if (DestroyEffect) GetScene().Instantiate(*DestroyEffect, GetTransform().Position());
        GetScene().Destroy(Object());
    }
    co_await platform::NextFrame{};
    isWaitNextHit = false;
}

void Block::CheckEnemiesOnTop() {
    const int enemies = GetEngine().GetLayers().NameToLayer("Enemies");
    if (enemies < 0) return;
    const platform::Vec3 at = SpawnPosition();
    const auto hits =
        platform::PhysicsWorld::Install(GetScene())
            .OverlapCircleAll({at.x, at.y}, sizeDetectEnemies, platform::LayerMask::Of(enemies));
    for (platform::Collider* hit : hits) {
        platform::SceneObject& other = hit->Object();
        // Block takes damage too, so without this test one hit could spread to neighbouring
        // blocks.
        if (other.GetComponent<Block>()) continue;
        ICanTakeDamage* target = other.GetComponent<ICanTakeDamage>();
        if (!target) continue;
        target->TakeDamage(10000, {0.0f, pushEnemyUp}, &Object(), {});
    }
}
