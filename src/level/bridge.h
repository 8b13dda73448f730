#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

/// A bridge plank that shakes when stepped on and drops `delayFalling` later: its body stops
/// being kinematic and its box stops blocking. An `AfterTime` plank comes back `delayRespawn`
/// after it fell; a `PlayerDead` one stays down unless someone calls `RespawnPos`. The hero never
/// slides on it as if it were a wall.
class Bridge final : public platform::Behaviour, public IStandOnEvent {
public:
    enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1.0f;
    float delayFalling = 0.5f;
    platform::AudioClipRef soundBridge;
    bool isWorking = false;
    platform::Vec3 oriPos;

    static void Describe(platform::TypeInfo<Bridge>& type);

    void Work();
    /// Back in place, kinematic, blocking again.
    void RespawnPos();
    void StandOnEvent(platform::SceneObject* instigator) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence FallCo();
};
