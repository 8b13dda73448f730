#pragma once

#include <vector>

#include "game/interfaces.h"
#include "level/passenger_platform.h"
#include "platform/audio/audio_clip.h"

namespace platform {
class AudioSource;
}

/// The levels' moving platform: waypoints from the active child markers of `Paths` (or
/// `localWaypoints`), eased travel with a wait at each, a loop, ping-pong or one-way path, an
/// optional start delay, moving only while ridden, following a target, turning toward its travel,
/// and stop and resume from switches. Runs before the hero in the late frame, so the hero's own
/// move and the camera see where the platform took it.
///
/// Switches take control with `SetStop` (or by writing `isManualControl` and `isStop`); from then
/// on the start delay no longer releases the platform.
class PlatformControllerNEW final : public PassengerPlatform, public IListener {
public:
    /// Move only in frames in which something rides or is pushed.
    bool moveWhenPlayer = false;
    /// `allowMoving` starts with this value.
    bool autoMove = true;
    /// At the end of the path keep going (wrap or ping-pong); false stops for good.
    bool isLoop = true;
    /// Turn the platform toward its direction of travel.
    bool lookAtNextPoint = false;
    /// Degrees added to the facing angle.
    float lookAtOffset = 0.0f;
    /// Turning rate: the fraction of the remaining angle turned per frame (clamped to 0..1).
    float speedLook = 1.0f;
    /// Travelling the path backwards (adds 180 degrees to the facing).
    bool isReverseMoving = false;
    /// First and last waypoint in world units, computed on the first frame.
    platform::Vec3 firstPoint;
    platform::Vec3 lastPoint;
    /// When set, the platform moves onto this object every frame instead of along waypoints.
    platform::Ref<platform::SceneObject> followTarget;
    /// Seconds before the platform starts.
    float delayStart = 0.0f;
    /// A passenger was found in the current frame.
    bool isStanding = false;
    /// Holder whose active children mark the waypoints, in child order.
    platform::Ref<platform::SceneObject> Paths;
    std::vector<platform::Ref<platform::SceneObject>> objectLocalWaypoints;
    /// Relative to the platform's start; replaced by the markers' positions when `Paths` has two.
    std::vector<platform::Vec3> localWaypoints;
    /// Played when a ping-pong path turns back.
    platform::AudioClipRef soundEndPoint;
    platform::Ref<platform::AudioSource> ASource;
    /// A one-way path has ended; the behaviour is then off.
    bool isFinishedWays = false;
    /// Master switch.
    bool allowMoving = true;
    /// Stopped (by a switch, or until the start delay ends).
    bool isStop = true;
    /// A switch owns `isStop`.
    bool isManualControl = false;
    float oldPercent = 0.0f;
    /// Turning is paused for a moment after a turn-back.
    bool lookTempStop = false;

    static void Describe(platform::TypeInfo<PlatformControllerNEW>& type);

    /// Starts the platform unless a switch controls it; scheduled `delayStart` after the first frame.
    void Play();
    void AllowLookAgain();
    /// This frame's displacement in world units.
    platform::Vec3 CalculatePlatformMovement();
    void Look();

    // --- Control from switches and the game ------------------------------------------------------
    /// Takes the platform under manual control and stops (true) or releases (false) it.
    void SetStop(bool stop);
    void Stop() { SetStop(true); }
    void Resume() { SetStop(false); }

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;
    void ReachedLastWaypoint() override;
};
