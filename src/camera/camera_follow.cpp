/*
 * Steers the level camera from the hero's collider box. OnUpdate only counts idle time, while
 * DoFollowPlayer does the moving, run from OnLateUpdate or by an outside caller when manualControl
 * is set. A step pushes the focus box, picks a look-ahead target, zooms, smooths the movement and
 * last clamps the view to _min and _max. Zooming comes before the clamp because the clamp depends
 * on the view's half size.
 */
#include "camera/camera_follow.h"

#include <algorithm>

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/level_map_info.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace {

// Moving toward a target by a factor f: s + (target - s) * f.
float Approach(float s, float target, float factor) {
    return s + (target - s) * platform::Clamp01(factor);
}

}  // namespace

void CameraFollow::Describe(platform::TypeInfo<CameraFollow>& type) {
    type.Field("limitLeft", &CameraFollow::limitLeft)
        .Field("limitRight", &CameraFollow::limitRight)
        .Field("limitDown", &CameraFollow::limitDown)
        .Field("limitUp", &CameraFollow::limitUp)
        .Field("verticalOffset", &CameraFollow::verticalOffset)
        .Field("lookAheadDstX", &CameraFollow::lookAheadDstX)
        .Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
        .Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
        .Field("focusAreaSize", &CameraFollow::focusAreaSize)
        .Field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn)
        .Field("timeDelay", &CameraFollow::timeDelay)
        .Field("speed", &CameraFollow::speed)
        .Field("minPercent", &CameraFollow::minPercent)
        .Field("zoomSpeed", &CameraFollow::zoomSpeed)
        .Field("manualControl", &CameraFollow::manualControl)
        .Op("DoFollowPlayer", &CameraFollow::DoFollowPlayer)
        .Op("ZoomIn", &CameraFollow::ZoomIn)
        .Op("ZoomOut", &CameraFollow::ZoomOut)
        // Late, so that a camera moving itself sees the hero after its move.
        .Priority(50);
}

void CameraLimits::Describe(platform::TypeInfo<CameraLimits>& type) {
    type.Field("limitLeft", &CameraLimits::limitLeft)
        .Field("limitRight", &CameraLimits::limitRight)
        .Field("limitDown", &CameraLimits::limitDown)
        .Field("limitUp", &CameraLimits::limitUp);
}

// A body spanning x 4 to 5 with its feet at 0 and a size of 2 by 3 gives a box from 3.5 to 5.5 and
// from 0 to 3.
FocusArea::FocusArea(const platform::Rect& targetBounds, platform::Vec2 size) {
    const float cx = targetBounds.Center().x;
    left = cx - size.x / 2.0f;
    right = cx + size.x / 2.0f;
    bottom = targetBounds.min.y;
    top = targetBounds.min.y + size.y;
    centre = {(left + right) / 2.0f, (top + bottom) / 2.0f};
    velocity = {};
}

void FocusArea::Update(const platform::Rect& targetBounds) {
    float shiftX = 0.0f;
    // One side per axis is corrected in an update, the left and the bottom being tested first.
    // With the box's right side at 5.5 and the body's at 5.7 the shift is 0.2, applied to both
    // sides so that the width stays the same.
    if (targetBounds.min.x < left) {
        shiftX = targetBounds.min.x - left;
    } else if (targetBounds.max.x > right) {
        shiftX = targetBounds.max.x - right;
    }
    left += shiftX;
    right += shiftX;
    float shiftY = 0.0f;
    if (targetBounds.min.y < bottom) {
        shiftY = targetBounds.min.y - bottom;
    } else if (targetBounds.max.y > top) {
        shiftY = targetBounds.max.y - top;
    }
    top += shiftY;
    bottom += shiftY;
    centre = {(left + right) / 2.0f, (top + bottom) / 2.0f};
    // This is the distance moved in this update, not a speed per second. It is zero when the body
    // stayed inside, which is how the follow step knows that nothing was pushed.
    velocity = {shiftX, shiftY};
}

void CameraFollow::OnCreate() {
    // The camera created last takes over the shared reference.
    Instance = this;
    // Before the first frame the hero may already ask for the rectangle.
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
}

Player* CameraFollow::Hero() const {
    return m_player.Get();
}

// Starts from this object's own fields, then lets at most one other source overwrite both corners,
// so limits from two sources never mix.
void CameraFollow::TakeLimits() {
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
    const platform::Scene& scene = GetScene();
    if (const CameraLimits* limits = scene.FindObjectOfType<CameraLimits>()) {
        _min = {limits->limitLeft, limits->limitDown};
        _max = {limits->limitRight, limits->limitUp};
    } else if (const platform::LevelMapInfo* map = scene.FindObjectOfType<platform::LevelMapInfo>()) {
        const platform::Rect r = map->WorldBounds();
        _min = r.min;
        _max = r.max;
    }
}

void CameraFollow::OnFirstFrame() {
    camera = GetComponent<platform::Camera>();
    maxSize = 3.0f;
    // With the default 80 percent this is 2.4. Both sizes are replaced here, so values put in them
    // earlier are lost.
    minSize = minPercent / 100.0f * 3.0f;
    if (const platform::Camera* cam = camera.Get()) originalSize = cam->orthographicSize;
    const GameManager* manager = GameManager::Instance.Get();
    m_player = manager ? manager->Player() : nullptr;
    // Covers a scene without a game manager, or one whose manager has no player yet.
    if (!m_player) m_player = GetScene().FindObjectOfType<Player>();
    if (const Player* hero = m_player.Get()) {
        if (const auto* box = hero->GetComponent<platform::BoxCollider>())
            focusArea = FocusArea(box->Bounds(), focusAreaSize);
    } else {
        GetLog().Error("CameraFollow: this scene has no Player to follow");
    }
    TakeLimits();
    // Until this is set, DoFollowPlayer returns at once, so an early call cannot move the camera
    // before the limits and focus box exist.
    isFollowing = true;
}

void CameraFollow::OnUpdate() {
    const GameManager* manager = GameManager::Instance.Get();
    // Outside play the idle count is held, not reset.
    if (!manager || manager->State != GameState::Playing) return;
    timeCounting += Time().DeltaTime();
    const platform::Input& in = GetInput();
    const Player* hero = Hero();
    const bool heroIntends = hero && (hero->input.x != 0.0f || hero->input.y != 0.0f);
    // Cleared after the frame time was added, so a frame with input ends at exactly 0.
    if (in.AnyKey() || in.AnyPointerHeld() || heroIntends) timeCounting = 0.0f;
}

void CameraFollow::OnLateUpdate() {
    // Only one step may run per frame: a second would apply the same frame time to the smoothing
    // and the zoom again.
    if (!manualControl) DoFollowPlayer();
}

float CameraFollow::CameraHalfWidth() const {
    const platform::Camera* main = platform::Camera::Main(GetScene());
    return main ? main->HalfWidth() : 0.0f;
}

// Only records the request; the size changes in DoFollowPlayer. A later call replaces the target
// size.
void CameraFollow::ZoomIn(float value) {
    isZooming = true;
    ZoomSize = value;
}

void CameraFollow::ZoomOut() {
    isZooming = false;
}

void CameraFollow::DoFollowPlayer() {
    // While not following, the focus box is not updated either, so it catches up with the hero in
    // a single push on the first step afterwards.
    if (!isFollowing) return;
    Player* hero = Hero();
    const auto* box = hero ? hero->GetComponent<platform::BoxCollider>() : nullptr;
    if (!box) return;
    const float dt = Time().DeltaTime();

    focusArea.Update(box->Bounds());
    const platform::Vec2 focus = focusArea.centre + platform::Vec2{0.0f, verticalOffset};

    // A quarter of the way to the full look-ahead: the view eases ahead unless the player pushes.
    const auto eased = [&] {
        return currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4.0f;
    };
    if (focusArea.velocity.x != 0.0f) {
        lookAheadDirX = platform::Sign(focusArea.velocity.x);
        const Controller2D* controller = hero->controller.Get();
        const float pushed = controller ? controller->playerInput.x : 0.0f;
        // True when the player's input points the way the box was pushed, as opposed to the hero
        // being carried or knocked that way. With a distance of 2 and a current look-ahead of 1,
        // an own push aims at 2 at once and any other at 1.25.
        const bool ownPush = pushed != 0.0f && platform::Sign(pushed) == lookAheadDirX;
        targetLookAheadX = ownPush ? lookAheadDirX * lookAheadDstX : eased();
    } else if ((hero->isFacingRight && currentLookAheadX >= 0.0f) ||
               (!hero->isFacingRight && currentLookAheadX < 0.0f)) {
        // Reached when the box did not move sideways and the hero faces the side the view already
        // leads to. If the hero has turned away, the previous target is kept.
        targetLookAheadX = eased();
    }

    platform::Camera* cam = camera.Get();
    if (cam) {
        // A reference, so the assignments below change the camera directly.
        float& s = cam->orthographicSize;
        if (isZooming) {
            // A zoom zone takes precedence over both the idle zoom and the return to normal size.
            s = Approach(s, ZoomSize, zoomSpeed * dt);
        } else if (timeCounting >= timeDelay && allowAutoZoomIn) {
            // A smaller size is a closer view. At speed 10 and a 0.02 s frame the factor is 0.2,
            // taking 3 to 2.88 in the first step.
            s = Approach(s, minSize, speed * dt);
        } else {
            s = Approach(s, maxSize, speed * dt * 3.0f);
        }
    }

    // Only the look-ahead is smoothed horizontally; the focus box's own x is followed directly.
    // The velocity members carry the smoothing from one step to the next and must keep their
    // values between calls.
    currentLookAheadX =
        platform::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);
    platform::Transform& self = GetTransform();
    float y = platform::SmoothDamp(self.Position().y, focus.y, smoothVelocityY, verticalSmoothTime, dt);
    float x = focus.x + currentLookAheadX;

    // Right and top first, so that a level narrower than the view shows its left and bottom edges.
    const float halfWidth = CameraHalfWidth();
    const platform::Camera* main = platform::Camera::Main(GetScene());
    const float halfHeight = main ? main->orthographicSize : 0.0f;
    // The limits bound the view's edges, not its centre: a right limit of 100 and a half width of
    // 5 keep x at 95 or less. Without a main camera the half sizes are 0 and the centre itself is
    // bounded.
    x = std::min(x, _max.x - halfWidth);
    x = std::max(x, _min.x + halfWidth);
    y = std::min(y, _max.y - halfHeight);
    y = std::max(y, _min.y + halfHeight);
    // The depth is fixed here, so a z set elsewhere lasts only until the next step.
    self.SetPosition({x, y, -10.0f});
}
