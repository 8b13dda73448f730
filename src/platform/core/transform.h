#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/affine2.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class SceneObject;

namespace detail {
/// Row-major 3x4 affine matrix: world = M * local.
struct Affine3 {
    float m[3][4]{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine3 FromTRS(Vec3 t, const Quat& r, Vec3 s);
    Affine3 operator*(const Affine3& b) const;
    [[nodiscard]] Vec3 Point(Vec3 p) const;
    [[nodiscard]] Vec3 Vector(Vec3 p) const;
    [[nodiscard]] Affine3 Inverse() const;
};
}  // namespace detail

/// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
/// Positions are world units; angles are degrees. A yaw of 180 degrees (or a negative x scale)
/// mirrors the object, its children and its collider offsets.
class Transform final {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] SceneObject& Object() const { return *m_owner; }

    // World space.
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Quat Rotation() const;
    void SetRotation(Quat world);
    /// World Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    /// The world pose seen in the view plane (the x and y of the full 3D map, so yaw 180 and
    /// negative scales mirror): what colliders and bodies are placed by.
    [[nodiscard]] const Affine2& ViewPlaneMap() const;
    /// Product of the scales up the hierarchy (exact for unrotated hierarchies).
    [[nodiscard]] Vec3 LossyScale() const;

    // Parent space.
    [[nodiscard]] Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    [[nodiscard]] Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q);
    [[nodiscard]] Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    [[nodiscard]] Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    // Axes of the object in world space (unit length): own +x, +y, +z.
    [[nodiscard]] Vec3 Right() const;
    [[nodiscard]] Vec3 Up() const;
    [[nodiscard]] Vec3 Forward() const;
    /// Rotates the object so that its +x axis points along `direction` in the view plane. A
    /// direction pointing left gives a yaw of 180 degrees (mirroring), not a roll of 180.
    void SetRight(Vec3 direction);

    enum class Space { World, Self };
    /// Moves by `delta`: in world axes, or along the object's own axes (Self).
    void Translate(Vec3 delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about the object's own axes (Self) or the world axes.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    /// Rotates the object about a world point and axis by `degrees`.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // Conversions between this object's local space and world space.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    [[nodiscard]] Vec3 TransformDirection(Vec3 local) const;  ///< rotation only
    [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const;
    [[nodiscard]] Vec3 TransformVector(Vec3 local) const;  ///< rotation and scale
    /// TransformPoint(`point`) and TransformVector of `a` and `b`, with the same results, for the
    /// price of one: the hierarchy's pose is worked out once (what a drawn quad needs every frame).
    [[nodiscard]] std::array<Vec3, 3> TransformPointAndVectors(Vec3 point, Vec3 a, Vec3 b) const;

    // Hierarchy.
    [[nodiscard]] Transform* Parent() const { return m_parent; }
    /// Re-parents (null = root). With `keepWorld`, the world pose stays as it was; otherwise the
    /// local values stay and the world pose follows the new parent. A cycle is refused.
    void SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] const std::vector<Transform*>& Children() const { return m_children; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] Transform* Child(int index) const;
    /// The direct child with this name, or null.
    [[nodiscard]] Transform* Find(std::string_view name) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& Root();
    [[nodiscard]] int SiblingIndex() const;

    /// Rises whenever this transform or any ancestor changes (a global counter), so caches such as
    /// collider poses can tell whether to re-read the world pose.
    [[nodiscard]] std::uint64_t WorldVersion() const;
    /// The counter value of the latest change anywhere.
    [[nodiscard]] static std::uint64_t LatestVersion() { return s_versionCounter; }

private:
    friend class SceneObject;
    friend class Scene;
    void Touch() {
        m_version = ++s_versionCounter;
        if (!m_moveNoted) NoteMoved();
    }
    /// Touch for a change of rotation, scale or parent: what the world rotation and the view-plane
    /// axes hang on, besides the hierarchy. A mere move leaves those kept.
    void TouchShape() {
        Touch();
        m_shapeVersion = m_version;
    }
    /// Like WorldVersion, for rotation, scale and parent changes only.
    [[nodiscard]] std::uint64_t WorldShapeVersion() const;
    void NoteMoved();
    void DetachFromParent();
    /// Unrotated, unscaled and at the parent's origin (either zero): see transform.cpp.
    [[nodiscard]] bool IsPlainLevel() const;
    /// Plain as far as directions go (rotations and scales): the position may be anything.
    [[nodiscard]] bool IsUnrotatedAndUnscaled() const;
    /// The local-to-world matrix, worked out again only when this transform or an ancestor has
    /// changed since the last call: objects are asked for their pose many times between moves.
    const detail::Affine3& LocalToWorld() const;
    /// FromTRS of the local values, the same bits, with its rotation and scale part kept.
    [[nodiscard]] detail::Affine3 LocalMatrix() const;
    /// The inverse of LocalToWorld, kept the same way.
    const detail::Affine3& WorldToLocal() const;
    /// What a kept value was worked out at: the WorldVersion and the hierarchy epoch.
    struct KeptAt {
        std::uint64_t version = ~std::uint64_t{0};
        std::uint64_t epoch = 0;
        [[nodiscard]] bool Holds(std::uint64_t worldVersion) const {
            return version == worldVersion && epoch == s_hierarchyEpoch;
        }
        void Mark(std::uint64_t worldVersion) {
            version = worldVersion;
            epoch = s_hierarchyEpoch;
        }
    };
    /// A parent link cut without a change of version (children of destroyed objects) makes every
    /// kept value suspect.
    static void ForgetWorldMatrices() { ++s_hierarchyEpoch; }

    SceneObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale{1, 1, 1};
    std::uint64_t m_version = 0;
    std::uint64_t m_shapeVersion = 0;
    bool m_moveNoted = false;  // listed in the scene's moved-transform journal
    // World values kept between changes, each computed exactly as a fresh walk would compute it
    // (so a kept value and a fresh one agree bit for bit), with what it was worked out at.
    mutable detail::Affine3 m_world;
    mutable KeptAt m_worldAt;
    mutable detail::Affine3 m_localLinear;  // FromTRS of the local rotation and scale alone
    mutable std::uint64_t m_localLinearShape = ~std::uint64_t{0};  // the m_shapeVersion it is of
    mutable detail::Affine3 m_inverseWorld;
    mutable KeptAt m_inverseWorldAt;
    mutable Quat m_rotation;
    mutable KeptAt m_rotationAt;  // at a WorldShapeVersion
    mutable Affine2 m_plane;
    mutable KeptAt m_planeAt;
    mutable std::array<Vec3, 2> m_planeAxes;  // ex and ey of the view-plane map, before dropping z
    mutable KeptAt m_planeAxesAt;             // at a WorldShapeVersion
    // One counter for the whole process: versions only need to be monotonic, not dense.
    static inline std::uint64_t s_versionCounter = 0;
    static inline std::uint64_t s_hierarchyEpoch = 0;
};

}  // namespace platform
