#include "platform/render/camera.h"

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace platform {

void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->Object().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return Screen::Of(GetEngine()).Aspect();
}

Vec2 Camera::ScreenSize() const {
    const Screen& s = Screen::Of(GetEngine());
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 eye = GetTransform().Position();
    const float halfH = orthographicSize;
    const float halfW = HalfWidth();
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, world.z - eye.z};
    return {(world.x - eye.x) / (2.0f * halfW) + 0.5f, (world.y - eye.y) / (2.0f * halfH) + 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 eye = GetTransform().Position();
    return {eye.x + (viewport.x - 0.5f) * 2.0f * HalfWidth(),
            eye.y + (viewport.y - 0.5f) * 2.0f * orthographicSize, eye.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Vec2 size = ScreenSize();
    return {viewport.x * size.x, (1.0f - viewport.y) * size.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Vec2 size = ScreenSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return {0.5f, 0.5f, screen.z};
    return {screen.x / size.x, 1.0f - screen.y / size.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::ViewRect() const {
    const Vec2 c = GetTransform().Position().xy();
    const Vec2 half{HalfWidth(), orthographicSize};
    return {c - half, c + half};
}

Vec2 Camera::RenderCenter() const {
    return GetTransform().Position().xy() + m_shakeOffset;
}

Rect Camera::RenderViewRect() const {
    const Rect r = ViewRect();
    return {r.min + m_shakeOffset, r.max + m_shakeOffset};
}

}  // namespace platform
