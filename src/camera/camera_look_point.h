#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

class CameraFollow;
class Player;

/// A one-time scripted shot: the first time the hero touches the area, the camera pans to a target
/// and straight back while the warning notice shows, the level's side limits may narrow, the hero
/// may be walked to a spot, a gate may open and the music may change. Runs once per scene, also
/// not again after a respawn. Speeds are fractions of the path per second.
class CameraLookPoint final : public platform::Behaviour {
public:
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    platform::AudioClipRef soundShowUp;
    /// The camera's position when the shot started.
    platform::Vec3 mainCameraStartPoint;
    float cameraMoveToSpeed = 1.0f;
    float cameraMoveBackSpeed = 2.0f;
    platform::Ref<platform::SceneObject> targetCameraLook;
    /// Their x become the camera's new left and right limits.
    platform::Ref<platform::SceneObject> limitMinPos;
    platform::Ref<platform::SceneObject> limitMaxPos;
    float movePlayerSpeed = 1.5f;
    /// Where the hero is walked to (x and z; the hero keeps its height).
    platform::Ref<platform::SceneObject> movePlayerToPointPos;
    float delayGate = 1.0f;
    platform::Ref<platform::SceneObject> theGate;
    platform::AudioClipRef newMusic;
    /// Taken on the first frame.
    platform::Ref<CameraFollow> mainCamera;
    bool isWorked = false;

    static void Describe(platform::TypeInfo<CameraLookPoint>& type);

protected:
    void OnFirstFrame() override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    platform::Sequence ShotCo(platform::SceneObject* other);
    void PlaceCamera(platform::Vec3 position);
    [[nodiscard]] static Player* Hero();
};
