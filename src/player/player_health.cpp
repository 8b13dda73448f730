// Damage, death, respawn, finish, invincibility, speed boosts, teleports and the hero's contacts.
#include <algorithm>
#include <limits>
#include <string>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "level/item_type.h"
#include "level/scroll_item.h"
#include "level/trigger_event.h"
#include "platform/anim/animator_component.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_effect.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"
#include "player/range_attack.h"

namespace {

// An empty reference is skipped, so a call made before OnFirstFrame has added the sources changes
// nothing.
void SetSourceVolume(const platform::Ref<platform::AudioSource>& source, float volume) {
    if (platform::AudioSource* s = source.Get()) s->volume = volume;
}

// Blinks of 0.2 s that fit in half of `seconds`. The period is the float nearest 0.1, a hair
// above a tenth, so whole multiples round down: 0.5 s gives 2 blinks, 1.5 s gives 7, 7 s gives 34.
int BlinkCount(float seconds) {
    // The division is done in double to keep that hair: 7 s gives 3.5 / 0.1000000015, just under
    // 35, and the cast drops it to 34. In float the quotient would round up to 35.
    return static_cast<int>(static_cast<double>(seconds) * 0.5 / static_cast<double>(0.1f));
}

// The exact origin stands for "no hit point given", so a real hit at (0, 0, 0) also takes the
// fallback in TakeDamage.
bool IsNoPoint(platform::Vec3 p) {
    return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f;
}

}  // namespace

void Player::SetGhost(bool on) const {
    if (platform::TrailEffect* trail = ghostSprite.Get()) trail->allowGhost = on;
}

void Player::SetSpriteColor(platform::Color color) const {
    if (platform::SpriteRenderer* sprite = imageCharacterSprite.Get()) sprite->color = color;
}

void Player::TakeDamage(int damage, platform::Vec2 /*force*/, platform::SceneObject* instigator,
                        platform::Vec3 hitPoint) {
    // The blink after a hit is also the invincibility window: BlinkingCo holds isBlinking while it
    // runs, and hits in that time are dropped here. A dodge protects the hero only when its type
    // is OverObject.
    if (!isPlaying || (isDogging && doggeType == DoggeType::OverObject) || isBlinking) return;
    if (GodMode) {
        const int enemies = GetEngine().GetLayers().NameToLayer("Enemies");
        const float now = static_cast<float>(Time().Time());
        // God mode turns the contact back on the enemy. One timestamp serves all enemies, so after
        // a strike any other enemy touched within godDamageRate seconds goes unharmed. The stamp
        // is used up even when the instigator has no ICanTakeDamage.
        if (instigator && instigator->Layer() == enemies && now > lastGodDamage + godDamageRate) {
            lastGodDamage = now;
            if (ICanTakeDamage* target = instigator->GetComponent<ICanTakeDamage>())
                target->TakeDamage(godmodeDamage, {}, &Object(), {});
        }
        return;
    }
    if (!hurtSound.empty()) {
        const int pick = GetRandom().Range(0, static_cast<int>(hurtSound.size()));
        SoundManager::PlaySfx(hurtSound[static_cast<std::size_t>(pick)], hurtSoundVolume);
    }
    if (HurtEffect) {
        // Without a hit point or an instigator the hit lands on the hero, not at the world origin.
        platform::Vec3 at = hitPoint;
        if (IsNoPoint(hitPoint)) at = instigator ? instigator->GetTransform().Position() : Position();
        platform::EffectPool::Of(GetScene()).Take(HurtEffect, at);
    }
    // Arrows deal the largest int; the subtraction must not wrap around into full health.
    const long long left = static_cast<long long>(Health) - damage;
    // From 100 health the largest int leaves -2147483547, which still fits. The same hit on a
    // health already below zero can pass the int minimum, and there the clamp holds it.
    Health = static_cast<int>(
        std::clamp<long long>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (Health > 0) {
        if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("hurt");
        // A rateGetDmg under 0.2 s gives zero blinks, so the sequence ends without a wait and
        // leaves no protection.
        StartSequence(BlinkingCo(rateGetDmg));
    } else {
        if (GameManager* manager = GameManager::Instance.Get())
            manager->GameOver(false);
        else
            Kill();  // nobody referees this scene; the hero still dies
        GetLog().Info("got it health  ");
    }
    if (instigator && !isBlinking && !GodMode) {
        // Pushes away from the instigator: one to the right gives -1, one to the left or at
        // exactly the same x gives 1. The vertical speed is dropped as well, which cuts a jump
        // short.
        const float away = instigator->GetTransform().Position().x > Position().x ? -1.0f : 1.0f;
        velocity = {knockbackForce * away, 0.0f, 0.0f};
    }
}

void Player::GiveHealth(int hearthToGive, platform::SceneObject* /*instigator*/) {
    // Only the top is capped: with a maximum of 100, 80 plus 50 ends at 100.
    Health = std::min(Health + hearthToGive, maxHealth);
}

void Player::Kill() {
    // A second call for the same death stops here, so the sound and the "dead" trigger fire once.
    if (!isPlaying) return;
    isPlaying = false;
    forceStannding = false;
    wallSliding = false;
    forceRunning = false;
    isDead = true;
    // Blink, god mode, boost and standing timers would otherwise wake later and write their
    // colour, speed or flags onto the dead hero. What they would have restored is reset by hand
    // below.
    StopAllSequences();
    input = {};
    if (!deadSound.empty()) {
        const int pick = GetRandom().Range(0, static_cast<int>(deadSound.size()));
        SoundManager::PlaySfx(deadSound[static_cast<std::size_t>(pick)], deadSoundVolume);
    }
    PlaySlideSound(false);
    if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("dead");
    // Must come before isBlinking and GodMode are cleared below, since it reads both. A hero
    // protected by either keeps the velocity it had instead of the upward toss.
    if (!isBlinking && !GodMode) velocity = {0.0f, 7.0f, 0.0f};
    Health = 0;
    SetSpriteColor(platform::Color::White());
    allowCheckWall = true;
    firstContactWall = true;
    // The sequences were stopped mid-way; nothing else will clear these.
    isBlinking = false;
    SetSourceVolume(godAudioSource, 0.0f);
    GodMode = false;
    mulSpeedc = 1.0f;
    SetGhost(false);
}

void Player::RespawnAt(platform::Vec2 pos) {
    GetTransform().SetPosition({pos.x, pos.y, 0.0f});
    // The dead body kept falling and the killing push kept going; neither belongs to the new life.
    velocity = {};
    velocityXSmoothing = 0.0f;
    if (respawnFX) GetScene().Instantiate(*respawnFX, {pos.x, pos.y, 0.0f}, std::nullopt);
    isPlaying = true;
    isDead = false;
    Health = maxHealth;
    // Time spent falling before the death must not count, or the first landing of the new life
    // could set off DoIdleAndShake.
    fd_timeCounter = 0.0f;
    SoundManager::PlaySfx(respawnSound, 0.8f);
    SetSourceVolume(godAudioSource, 0.0f);
    GodMode = false;
    mulSpeedc = 1.0f;
    SetGhost(false);
    ResetAnimation();
    if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
    // 1.5 s gives 7 blinks, so the hero is protected for about 1.4 s after reappearing.
    StartSequence(BlinkingCo(1.5f));
}

void Player::GameFinish() {
    isPlaying = false;
    // With no input OnUpdate damps the run to a stop, unless forceRunning still holds. Gravity and
    // the move go on, so a hero that finishes in mid-air still comes down.
    input = {};
    if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("finish");
}

platform::Sequence Player::BlinkingCo(float time) {
    // Besides blocking damage, the flag makes ApplyLayer take the enemy layer out of the collision
    // mask.
    isBlinking = true;
    const int blinks = BlinkCount(time);
    for (int i = 0; i < blinks; ++i) {
        SetSpriteColor(godBlinkColor);
        co_await platform::WaitForSeconds{0.1f};
        SetSpriteColor(platform::Color::White());
        co_await platform::WaitForSeconds{0.1f};
    }
    SetSpriteColor(platform::Color::White());
    isBlinking = false;
}

void Player::InitGodmode() {
    // A second call while god mode runs is ignored; it does not extend the time.
    if (GodMode) return;
    StartSequence(GodmodeCo());
}

// The god sound already loops at volume 0 from OnFirstFrame on, so only its volume is switched
// here. The FX type lasts exactly godTimer, while the blinking type lasts whole blinks: 7 s gives
// 34 of them, about 6.8 s.
platform::Sequence Player::GodmodeCo() {
    GodMode = true;
    SetSourceVolume(godAudioSource, 1.0f);
    if (godEffectType == GodType::FX) {
        co_await platform::WaitForSeconds{godTimer};
    } else {
        const int blinks = BlinkCount(godTimer);
        for (int i = 0; i < blinks; ++i) {
            SetSpriteColor(godBlinkColor);
            co_await platform::WaitForSeconds{0.1f};
            SetSpriteColor(platform::Color::White());
            co_await platform::WaitForSeconds{0.1f};
        }
        SetSpriteColor(platform::Color::White());
    }
    SetSourceVolume(godAudioSource, 0.0f);
    GodMode = false;
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    XXspeed = Xspeed;
    XXtime = time;
    StartSequence(SpeedBoostCo(allowEffect));
}

platform::Sequence Player::SpeedBoostCo(bool allowEffect) {
    // OnUpdate multiplies the target speed by this factor: a moveSpeed of 5 with a boost of 1.5
    // aims at 7.5. SmoothDamp still eases towards it, and jump speeds are not affected.
    mulSpeedc = XXspeed;
    if (allowEffect) SetGhost(true);
    co_await platform::WaitForSeconds{XXtime};
    mulSpeedc = 1.0f;
    SetGhost(false);
}

void Player::Teleport(platform::SceneObject* newPos, float timer) {
    StartSequence(TeleportCo(newPos, timer));
}

// The destination is held as a Ref because it may be destroyed during the fade. In that case the
// hero fades back in where it already stands.
platform::Sequence Player::TeleportCo(platform::Ref<platform::SceneObject> newPos, float timer) {
    isPlaying = false;
    input = {};
    platform::SpriteRenderer* sprite = imageCharacterSprite.Get();
    platform::Color colour = sprite ? sprite->color : platform::Color::White();
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        // Three units of alpha per second make each fade last about a third of a second. The last
        // step overshoots, hence the clamp.
        alpha -= Time().DeltaTime() * 3.0f;
        colour.a = platform::Clamp01(alpha);
        SetSpriteColor(colour);
        co_await platform::NextFrame{};
    }
    if (const platform::SceneObject* target = newPos.Get())
        GetTransform().SetPosition(target->GetTransform().Position());
    co_await platform::WaitForSeconds{timer};
    // For one frame the hero counts as playing at the new place, so input and trigger contacts get
    // through before the fade-in blocks them again.
    isPlaying = true;
    co_await platform::NextFrame{};
    isPlaying = false;
    alpha = 0.0f;
    while (alpha < 1.0f) {
        alpha += Time().DeltaTime() * 3.0f;
        colour.a = platform::Clamp01(alpha);
        SetSpriteColor(colour);
        co_await platform::NextFrame{};
    }
    SetSpriteColor(platform::Color::White());
    isPlaying = true;
}

void Player::SetTripleDarts() {
    // The leading `::` is needed because Player has a method of the same name, which would hide
    // the component class. Power throws take their count from speadBullet and stay as they are.
    if (::RangeAttack* ranged = rangeAttack.Get()) ranged->normalSpeadBullet = 3;
}

void Player::OnTriggerBegin(platform::Collider& other) {
    if (!isPlaying) return;
    platform::SceneObject& zone = other.Object();
    if (TriggerEvent* event = zone.GetComponent<TriggerEvent>()) event->OnContactPlayer();
    if (ScrollItem* scroll = zone.GetComponent<ScrollItem>()) scroll->Collect();
    if (zone.CompareTag("Checkpoint")) {
        GameManager* manager = GameManager::Instance.Get();
        if (!manager) return;
        // The respawn point is the floor below the flag, so the hero reappears standing on it.
        const platform::Vec3 p = zone.GetTransform().Position();
        const platform::RaycastHit hit =
            platform::PhysicsWorld::Install(GetScene())
                .Raycast({p.x, p.y}, {0.0f, -1.0f}, 100.0f, manager->groundLayer);
        // If the ray finds no ground within 100 units, the flag's own position is used.
        manager->currentCheckpoint = hit ? hit.point : platform::Vec2{p.x, p.y};
    } else if (zone.CompareTag("DeadZone")) {
        if (GameManager* manager = GameManager::Instance.Get())
            manager->GameOver(false);
        else
            Kill();
        GetLog().Info("Dead Zone  ");
    }
}

void Player::OnTriggerPersist(platform::Collider& other) {
    if (!isPlaying) return;
    // Checked during the contact, not only at its start, so an item touched while isPlaying was
    // false can still be collected once play resumes.
    if (ItemType* item = other.Object().GetComponent<ItemType>()) item->Collect();
}
