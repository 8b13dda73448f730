#pragma once

#include "game/interfaces.h"
#include "level/passenger_platform.h"
#include "platform/audio/audio_clip.h"
#include "platform/time/sequence.h"

class Player;

/// A block that shakes and then falls when the hero stands on it or walks under it, carries its
/// riders down, breaks on the ground and comes back: when the hero respawns, or a while after it
/// was set off.
///
/// A broken block hides (its colliders and sprites switch off) rather than deactivating its object,
/// so the hero-respawn broadcast, which reaches active objects only, still brings it back.
class StandFallingSpikedObject final : public PassengerPlatform, public IListener {
public:
    enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    /// Seconds after being set off before an `AfterTime` block comes back.
    float delayRespawn = 1.0f;
    bool isLoop = false;
    /// Created where the block breaks.
    platform::TemplateRef destroyFX;
    /// Falling.
    bool isMoving = false;
    /// Seconds of shaking before the fall.
    float fallingDelay = 1.0f;
    /// Reach of the trigger for a hero below: sideways and downward, world units.
    float detectPlayerDistanceX = 3.0f;
    float detectPlayerDistanceY = 5.0f;
    platform::AudioClipRef soundFalling;
    platform::AudioClipRef soundDestroy;
    /// Where it comes back.
    platform::Vec3 oriPos;
    /// Set off.
    bool isWorked = false;
    /// Holds the block still; nothing in the game sets it.
    bool isStop = false;

    StandFallingSpikedObject();
    static void Describe(platform::TypeInfo<StandFallingSpikedObject>& type);

    void Work();
    void RespawnPos();
    /// Broken and hidden until it comes back.
    [[nodiscard]] bool IsBroken() const { return m_broken; }

    void IOnRespawn() override { RespawnPos(); }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void ReachedLastWaypoint() override;

private:
    platform::Sequence FallCo();
    [[nodiscard]] bool HeroSetsOff() const;
    void CheckGround();
    void Break();
    void Show(bool visible);
    void ResetPath();

    mutable platform::Ref<Player> m_hero;
    bool m_broken = false;
    bool m_placed = false;
};
