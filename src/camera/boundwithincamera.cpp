/*
 * Clamps its object's centre to the main camera's view each frame. The first frame measures the
 * sprite, and every update shrinks the view rectangle by half that size, reports to the boss
 * whether the object was strictly between the side limits, and then moves it back inside.
 */
#include "camera/boundwithincamera.h"

#include <charconv>
#include <string>

#include "bosses/boss_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace {

// The shortest text that reads back as the same float ("3.5", "-12").
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the string is built from the start and end
    // pointers.
    return {buffer, result.ptr};
}

}  // namespace

void boundwithincamera::Describe(platform::TypeInfo<boundwithincamera>& type) {
    type.Field("objectWidth", &boundwithincamera::objectWidth)
        .Field("objectHeight", &boundwithincamera::objectHeight);
}

void boundwithincamera::OnFirstFrame() {
    mainCamera = platform::Camera::Main(GetScene());
    if (const auto* sprite = GetComponent<platform::SpriteRenderer>()) {
        const platform::Rect bounds = sprite->Bounds();
        objectWidth = bounds.max.x - bounds.min.x;
        objectHeight = bounds.max.y - bounds.min.y;
    }
}

void boundwithincamera::OnUpdate() {
    // Retried every frame, so a main camera that appears late or is replaced after being lost is
    // picked up.
    if (!mainCamera) mainCamera = platform::Camera::Main(GetScene());
    const platform::Camera* view = mainCamera.Get();
    if (!view) return;
    const platform::Vec3 lowerLeft = view->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const platform::Vec3 upperRight = view->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // The limits apply to the centre: with the view's left edge at -8 and a sprite 2 wide, the
    // centre stops at -7.
    const float left = lowerLeft.x + objectWidth / 2.0f;
    const float right = upperRight.x - objectWidth / 2.0f;
    const float bottom = lowerLeft.y + objectHeight / 2.0f;
    const float top = upperRight.y - objectHeight / 2.0f;
    GetLog().Debug("camMinX" + FloatText(left) + "camMaxX" + FloatText(right));

    platform::Transform& self = GetTransform();
    platform::Vec3 p = self.Position();
    // Tested before the clamp below and with strict comparisons, so an object resting exactly on a
    // limit still counts as exceeding it.
    const bool within = left < p.x && p.x < right;
    if (BossManager* boss = GetComponent<BossManager>()) {
        // Written in both cases, so the flag clears itself once the object is back between the
        // limits.
        boss->exceedinglimit = !within;
        if (!within) GetLog().Debug("Object exceeding the limits");
    }
    // Left first, so an object wider than the view goes to the right limit unless it is left of the left one.
    if (p.x < left) {
        p.x = left;
    } else if (p.x > right) {
        p.x = right;
    }
    if (p.y < bottom) {
        p.y = bottom;
    } else if (p.y > top) {
        p.y = top;
    }
    self.SetPosition(p);
}
