#include "platform/render/camera.h"

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace platform {

void Camera::Describe(TypeInfo<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

namespace {

// The scene's cameras in the order a search by type meets them, so that the main camera, which the
// camera follower asks for twice a tick, costs a walk over the cameras and not over the scene. The
// list is rebuilt by one search after a camera is created; destroyed cameras drop out by
// themselves, and enabled, active and tag changes are read on each call.
class CameraList {
public:
    void Changed() { m_stale = true; }

    template <class Accept>
    Camera* First(const Scene& scene, Accept&& accept) {
        if (m_stale) {
            m_stale = false;
            m_cameras.clear();
            for (Camera* c : scene.FindObjectsOfType<Camera>(true))
                m_cameras.emplace_back(c);
        }
        for (const Ref<Camera>& c : m_cameras) {
            if (Camera* camera = c.Get(); camera && accept(*camera)) return camera;
        }
        return nullptr;
    }

private:
    std::vector<Ref<Camera>> m_cameras;
    bool m_stale = true;
};

bool Usable(const Camera& c) {
    return c.Enabled() && !c.Object().IsDestroyed() && c.Object().ActiveInHierarchy();
}

}  // namespace

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    const auto accept = [&first](Camera& c) {
        if (!Usable(c)) return false;
        if (c.Object().CompareTag("MainCamera")) return true;
        if (!first) first = &c;
        return false;
    };
    CameraList* cameras = scene.Service<CameraList>();
    Camera* tagged = cameras ? cameras->First(scene, accept) : nullptr;
    if (!tagged && !first) {
        // The list knows cameras once their creation hook has run. One may still be waiting in
        // the batch that is creating the caller (a scene being loaded): search as before the list.
        for (Camera* c : scene.FindObjectsOfType<Camera>()) {
            if (accept(*c)) {
                tagged = c;
                break;
            }
        }
    }
    return tagged ? tagged : first;
}

void Camera::OnCreate() {
    Scene& scene = GetScene();
    CameraList* cameras = scene.Service<CameraList>();
    if (!cameras) cameras = &scene.AddService(std::make_unique<CameraList>());
    cameras->Changed();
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
