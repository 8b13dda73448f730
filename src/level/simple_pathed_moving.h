#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

class Player;

/// Moves its object along waypoints relative to where it starts, eased, waiting at each; back and
/// forth with `loop`, round a ring with `cyclic`, or once to the last point, after which it
/// removes itself and the object stays there. Spear traps give one to each spear.
class SimplePathedMoving final : public platform::Behaviour {
public:
    /// False removes the mover on its first frame.
    bool use = true;
    /// Wait for `Play` before starting.
    bool manualControl = false;
    bool _manualControl = false;
    /// Seconds before it starts.
    float delayOnStart = 0.0f;
    platform::AudioClipRef soundWhenMoveNextTarget;
    /// The arrival sound plays only when the hero is closer than this, world units.
    float playSoundWhenPlayerInRange = 8.0f;
    std::vector<platform::Vec3> localWaypoints;
    /// World units, set when it starts.
    std::vector<platform::Vec3> globalWaypoints;
    /// Units per second.
    float speed = 1.0f;
    bool cyclic = false;
    bool loop = false;
    /// Seconds of pause at each waypoint.
    float waitTime = 0.5f;
    float easeAmount = 0.0f;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0.0f;
    float nextMoveTime = 0.0f;
    bool isPlaying = false;

    static void Describe(platform::TypeInfo<SimplePathedMoving>& type);

    /// Right after adding the mover, before its first frame.
    void Init(float delay, float moveSpeed, std::vector<platform::Vec3> waypoints, bool loops);
    /// Starts a mover that waits for manual control.
    void Play();

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    platform::Sequence StartCo();

    platform::Ref<Player> m_hero;
    int m_toIndex = 0;
};
