#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class Camera;
}
class Player;

/// The box around the hero that the hero pushes around: the camera follows the box, not the body,
/// so small moves inside it leave the view still. World units.
struct FocusArea {
    platform::Vec2 centre;
    /// How far the box was pushed by the latest update.
    platform::Vec2 velocity;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    FocusArea() = default;
    /// Centred on the body horizontally, standing on its feet.
    FocusArea(const platform::Rect& targetBounds, platform::Vec2 size);
    /// Moves the box just enough to contain the body again.
    void Update(const platform::Rect& targetBounds);
};

/// The level camera: follows the hero's focus box with a look-ahead in the running direction and
/// smoothed vertical movement, stays inside the level rectangle, and zooms (idle zoom-in, zoom
/// zones). The hero calls `DoFollowPlayer` right after its own move (`manualControl`), so the view
/// never lags the body by a frame. The rectangle `_min`-`_max` is also the hero's world boundary.
class CameraFollow final : public platform::Behaviour {
public:
    /// Set when created; a camera of an unloaded scene tests as absent.
    static inline platform::Ref<CameraFollow> Instance;

    /// The level rectangle in world units, used when the scene has no level map. A level map's
    /// `CameraLimits` object wins; a map without one bounds the camera by its own extent.
    float limitLeft = -6.0f;
    float limitRight = 1000.0f;
    float limitDown = -3.0f;
    float limitUp = 1000.0f;
    /// Height of the focus point above the focus box centre.
    float verticalOffset = 1.0f;
    /// Full horizontal look-ahead distance.
    float lookAheadDstX = 2.0f;
    /// Smoothing time of the look-ahead, s.
    float lookSmoothTimeX = 0.5f;
    /// Smoothing time of vertical camera movement, s.
    float verticalSmoothTime = 0.2f;
    /// Width and height of the focus box.
    platform::Vec2 focusAreaSize{2.0f, 3.0f};
    /// The level rectangle's corners (left, bottom) and (right, top); zones may change them.
    platform::Vec2 _min;
    platform::Vec2 _max;
    /// Follow the hero; cleared while a scripted camera shot runs.
    bool isFollowing = false;
    FocusArea focusArea;
    float currentLookAheadX = 0.0f;
    float targetLookAheadX = 0.0f;
    /// +1 or -1: the direction of the last sideways push of the focus box.
    float lookAheadDirX = 0.0f;
    float smoothLookVelocityX = 0.0f;
    float smoothVelocityY = 0.0f;
    bool allowAutoZoomIn = false;
    /// Idle seconds before the auto zoom-in.
    float timeDelay = 3.0f;
    /// Zoom rate of the idle zoom (and three times it back).
    float speed = 10.0f;
    /// Idle zoom target as a percentage of the normal size.
    float minPercent = 80.0f;
    /// Normal orthographic half-height (set on the first frame).
    float maxSize = 3.0f;
    float minSize = 2.4f;
    float timeCounting = 0.0f;
    /// Zoom rate toward a zone's size.
    float zoomSpeed = 1.0f;
    bool isZooming = false;
    /// The camera's size found on the first frame.
    float originalSize = 0.0f;
    float ZoomSize = 0.0f;
    platform::Ref<platform::Camera> camera;
    /// Set by the hero: it calls `DoFollowPlayer` itself after its move.
    bool manualControl = false;

    static void Describe(platform::TypeInfo<CameraFollow>& type);

    /// One camera step. Legal after the first frame; does nothing while not following.
    void DoFollowPlayer();
    /// A zoom zone: approach half-height `value` at `zoomSpeed`.
    void ZoomIn(float value);
    void ZoomOut();
    /// Half the view width of the main camera in world units (0 without one).
    [[nodiscard]] float CameraHalfWidth() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    [[nodiscard]] Player* Hero() const;
    void TakeLimits();

    platform::Ref<Player> m_player;
};

/// Where a level map puts the camera's level rectangle (world units); a map without one is
/// bounded by its own extent.
class CameraLimits final : public platform::Behaviour {
public:
    float limitLeft = 0.0f;
    float limitRight = 100.0f;
    float limitDown = 0.0f;
    float limitUp = 100.0f;

    static void Describe(platform::TypeInfo<CameraLimits>& type);
};
