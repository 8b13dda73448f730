#include "platform/core/transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace platform {

using detail::Affine3;

namespace {
// Maps and levels have containers above their objects (the map, its object layers) that are
// plain: unrotated, unscaled and at the origin. Applying such a level multiplies each component by
// 1 and adds signed zeros to it, which leaves it as it is, bit for bit, when it is finite and not
// -0; a -0 can turn into +0 and a non-finite value into NaN. So a plain level is passed over while
// every component in play is finite and not -0, and applied in full otherwise. Directions (the
// view-plane axes, rotations) pass a level that is only unrotated and unscaled: no position applies
// to them.
// On the bits and without branches: this runs for every pose worked out again.
constexpr bool FailsPlainLevels(float c) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(c);
    constexpr std::uint32_t kExponent = 0x7f800000u, kNegativeZero = 0x80000000u;
    return ((b & kExponent) == kExponent) | (b == kNegativeZero);
}
constexpr bool PassesPlainLevels(Vec3 v) {
    return !(FailsPlainLevels(v.x) | FailsPlainLevels(v.y) | FailsPlainLevels(v.z));
}
constexpr bool PassesPlainLevels(const Affine3& a) {
    bool fails = false;
    for (const auto& row : a.m) {
        for (const float c : row)
            fails |= FailsPlainLevels(c);
    }
    return !fails;
}
constexpr bool PassesPlainLevels(const Quat& q) {
    return !(FailsPlainLevels(q.x) | FailsPlainLevels(q.y) | FailsPlainLevels(q.z) | FailsPlainLevels(q.w));
}

using Axes = std::array<Vec3, 2>;
constexpr bool PassesPlainLevels(const Axes& axes) {
    return PassesPlainLevels(axes[0]) && PassesPlainLevels(axes[1]);
}

// `value` taken up the hierarchy from `parent`: `apply(level, value)` at each level, except that
// levels for which `plain(level)` holds are passed over while PassesPlainLevels(value) does (asked
// once per run of such levels: nothing changes the value along the run).
template <class T, class Plain, class Apply>
T ApplyAncestors(const Transform* parent, T value, Plain plain, Apply apply) {
    int passes = -1;  // whether value passes plain levels unchanged: unknown until one comes
    for (const Transform* p = parent; p; p = p->Parent()) {
        if (plain(*p)) {
            if (passes < 0) passes = PassesPlainLevels(value) ? 1 : 0;
            if (passes == 1) continue;
        }
        value = apply(*p, value);
        passes = -1;
    }
    return value;
}

}  // namespace

bool Transform::IsUnrotatedAndUnscaled() const {
    const Quat& r = m_localRotation;
    return r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f && m_localScale == Vec3{1, 1, 1};
}

bool Transform::IsPlainLevel() const {
    const Vec3& t = m_localPosition;
    return IsUnrotatedAndUnscaled() && t.x == 0.0f && t.y == 0.0f && t.z == 0.0f;
}

Affine3 Affine3::FromTRS(Vec3 t, const Quat& r, Vec3 s) {
    Affine3 a;
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f) {
        // Unrotated, as most objects are: the rotations below would give the scale itself.
        a.m[0][0] = s.x;
        a.m[1][1] = s.y;
        a.m[2][2] = s.z;
        a.m[0][3] = t.x;
        a.m[1][3] = t.y;
        a.m[2][3] = t.z;
        return a;
    }
    const Vec3 cx = r.Rotate({s.x, 0, 0});
    const Vec3 cy = r.Rotate({0, s.y, 0});
    const Vec3 cz = r.Rotate({0, 0, s.z});
    a.m[0][0] = cx.x;
    a.m[0][1] = cy.x;
    a.m[0][2] = cz.x;
    a.m[0][3] = t.x;
    a.m[1][0] = cx.y;
    a.m[1][1] = cy.y;
    a.m[1][2] = cz.y;
    a.m[1][3] = t.y;
    a.m[2][0] = cx.z;
    a.m[2][1] = cy.z;
    a.m[2][2] = cz.z;
    a.m[2][3] = t.z;
    return a;
}

Affine3 Affine3::operator*(const Affine3& b) const {
    Affine3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] =
                m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + (j == 3 ? m[i][3] : 0.0f);
        }
    }
    return r;
}

Vec3 Affine3::Point(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Affine3::Vector(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
}

Affine3 Affine3::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine3 r;
    if (std::fabs(det) < 1e-20f) return r;  // degenerate (zero scale): identity keeps callers finite
    const float inv = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t{m[0][3], m[1][3], m[2][3]};
    const Vec3 it = r.Vector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

const Affine3& Transform::LocalToWorld() const {
    const std::uint64_t version = WorldVersion();
    if (m_worldAt.Holds(version)) return m_world;
    // Each ancestor's matrix is applied to the product so far, always in this order, so the copy
    // is the very matrix a fresh walk would give.
    m_world = ApplyAncestors(
        m_parent, LocalMatrix(), [](const Transform& p) { return p.IsPlainLevel(); },
        [](const Transform& p, const Affine3& a) { return p.LocalMatrix() * a; });
    m_worldAt.Mark(version);
    return m_world;
}

Affine3 Transform::LocalMatrix() const {
    // FromTRS writes the position into the last column and nothing else of it: the rotation and
    // scale part, worked out by FromTRS itself, is kept until one of them changes.
    if (m_localLinearShape != m_shapeVersion) {
        m_localLinear = Affine3::FromTRS({0.0f, 0.0f, 0.0f}, m_localRotation, m_localScale);
        m_localLinearShape = m_shapeVersion;
    }
    Affine3 a = m_localLinear;
    a.m[0][3] = m_localPosition.x;
    a.m[1][3] = m_localPosition.y;
    a.m[2][3] = m_localPosition.z;
    return a;
}

const Affine3& Transform::WorldToLocal() const {
    const std::uint64_t version = WorldVersion();
    if (m_inverseWorldAt.Holds(version)) return m_inverseWorld;
    m_inverseWorld = LocalToWorld().Inverse();
    m_inverseWorldAt.Mark(version);
    return m_inverseWorld;
}

const Affine2& Transform::ViewPlaneMap() const {
    const std::uint64_t version = WorldVersion();
    if (m_planeAt.Holds(version)) return m_plane;
    // Every query and move reads this, so the hierarchy is walked once: each level applies
    // scale, then rotation, then translation to the two axes and the origin. The axes hang on
    // rotations and scales alone, so they stay kept while an object only moves.
    const std::uint64_t shape = WorldShapeVersion();
    if (!m_planeAxesAt.Holds(shape)) {
        // No position applies to directions: a level only unrotated and unscaled passes them.
        m_planeAxes = ApplyAncestors(
            m_parent,
            Axes{m_localRotation.Rotate({m_localScale.x, 0.0f, 0.0f}),
                 m_localRotation.Rotate({0.0f, m_localScale.y, 0.0f})},
            [](const Transform& p) { return p.IsUnrotatedAndUnscaled(); },
            [](const Transform& p, const Axes& axes) {
                return Axes{p.m_localRotation.Rotate(Scale(p.m_localScale, axes[0])),
                            p.m_localRotation.Rotate(Scale(p.m_localScale, axes[1]))};
            });
        m_planeAxesAt.Mark(shape);
    }
    const Vec3 t = ApplyAncestors(
        m_parent, m_localPosition, [](const Transform& p) { return p.IsPlainLevel(); },
        [](const Transform& p, Vec3 v) {
            return p.m_localRotation.Rotate(Scale(p.m_localScale, v)) + p.m_localPosition;
        });
    m_plane.ex = m_planeAxes[0].xy();
    m_plane.ey = m_planeAxes[1].xy();
    m_plane.t = t.xy();
    m_planeAt.Mark(version);
    return m_plane;
}

Vec3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    const std::uint64_t version = WorldShapeVersion();  // moves do not turn anything
    if (m_rotationAt.Holds(version)) return m_rotation;
    m_rotation = ApplyAncestors(
        m_parent, m_localRotation, [](const Transform& p) { return p.IsPlainLevel(); },
        [](const Transform& p, const Quat& q) { return p.m_localRotation * q; });
    m_rotationAt.Mark(version);
    return m_rotation;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(m_parent ? (m_parent->Rotation().Inverse() * world) : world);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        s = Scale(s, p->m_localScale);
    return s;
}

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quat q) {
    m_localRotation = q;
    TouchShape();
}

void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    TouchShape();
}

Vec3 Transform::Right() const {
    return Rotation().Rotate({1, 0, 0});
}
Vec3 Transform::Up() const {
    return Rotation().Rotate({0, 1, 0});
}
Vec3 Transform::Forward() const {
    return Rotation().Rotate({0, 0, 1});
}

void Transform::SetRight(Vec3 direction) {
    const Vec2 d = direction.xy().Normalized();
    if (d.SqrLength() == 0.0f) return;
    if (d.x >= 0.0f) {
        SetRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg));
    } else {
        // Mirrored: yaw 180 turns +x to -x, then roll in the mirrored frame.
        SetRotation(Quat::Euler(0, 180, std::atan2(d.y, -d.x) * kRad2Deg));
    }
}

void Transform::Translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(Position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat r = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation((m_localRotation * r).Normalized());
    } else {
        SetRotation((r * Rotation()).Normalized());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat r = Quat::AngleAxis(degrees, axis);
    SetPosition(point + r.Rotate(Position() - point));
    SetRotation((r * Rotation()).Normalized());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return LocalToWorld().Point(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldToLocal().Point(world);
}
Vec3 Transform::TransformDirection(Vec3 local) const {
    return Rotation().Rotate(local);
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return Rotation().Inverse().Rotate(world);
}
Vec3 Transform::TransformVector(Vec3 local) const {
    return LocalToWorld().Vector(local);
}
std::array<Vec3, 3> Transform::TransformPointAndVectors(Vec3 point, Vec3 a, Vec3 b) const {
    const Affine3& world = LocalToWorld();
    return {world.Point(point), world.Vector(a), world.Vector(b)};
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (keepWorld) {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = parent ? (parent->Rotation().Inverse() * worldRot) : worldRot;
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                        div(worldScale.z, parentScale.z)};
    }
    TouchShape();
    m_owner->OnParentChanged();
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : m_children) {
        if (c->Object().Name() == name) return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->m_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

int Transform::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::NoteMoved() {
    m_owner->GetScene().NoteTransformMoved(*this);
}

std::uint64_t Transform::WorldShapeVersion() const {
    std::uint64_t v = m_shapeVersion;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        v = std::max(v, p->m_shapeVersion);
    return v;
}

std::uint64_t Transform::WorldVersion() const {
    std::uint64_t v = m_version;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        v = std::max(v, p->m_version);
    return v;
}

}  // namespace platform
