#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {

class Scene;

/// An orthographic camera looking down -z at the plane of the game; its object's x and y are the
/// view's centre (its rotation is ignored). The aspect comes from the engine's `Screen`.
///
/// Coordinates:
/// - world: world units, y up;
/// - viewport: (0, 0) the view's bottom-left, (1, 1) its top-right, y up;
/// - screen: pixels, origin the top-left corner, y down (the same as pointer positions).
/// In all three, z is the distance in world units in front of the camera (world z minus camera z).
/// Conversions use the camera's own position: the screen-shake offset moves only what is drawn.
class Camera final : public Behaviour {
public:
    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    static void Describe(TypeInfo<Camera>& type);

    /// The main camera: the first enabled camera on an active object tagged "MainCamera", else the
    /// first enabled camera on an active object; null when there is none. Cheap enough to call
    /// every tick: it walks the scene's cameras only, never the whole scene.
    [[nodiscard]] static Camera* Main(const Scene& scene);

    /// Screen width / height.
    [[nodiscard]] float Aspect() const;
    /// Half the view width in world units: orthographic size times the aspect.
    [[nodiscard]] float HalfWidth() const { return orthographicSize * Aspect(); }
    /// Screen size in pixels.
    [[nodiscard]] Vec2 ScreenSize() const;

    [[nodiscard]] Vec3 WorldToViewportPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(Vec3 screen) const;

    /// The visible rectangle in world units, without the shake offset.
    [[nodiscard]] Rect ViewRect() const;

    /// Offset (world units) added to the view at render time only; written by the screen shake.
    [[nodiscard]] Vec2 ShakeOffset() const { return m_shakeOffset; }
    void SetShakeOffset(Vec2 offset) { m_shakeOffset = offset; }
    /// What is drawn: the camera's centre and visible rectangle with the shake offset.
    [[nodiscard]] Vec2 RenderCenter() const;
    [[nodiscard]] Rect RenderViewRect() const;

protected:
    void OnCreate() override;

private:
    Vec2 m_shakeOffset;
};

}  // namespace platform
