/*
 * Turns collider fields into local shapes for the physics world and into world bounds. Enabling a
 * collider finds the scene's PhysicsWorld and joins it, disabling leaves it, and the setters write
 * a field and then call Refresh, which rebuilds only while the collider is linked to a body.
 * LocalGeometry applies the offset and reports unusable shapes through the error text. BoundsUnder
 * works from the fields and a map alone, so it needs no physics body.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

Rect BoundsOfPoints(const Affine2& world, const std::vector<Vec2>& points, Vec2 offset) {
    // Without points there is no shape, so the bounds shrink to the mapped offset with zero size.
    if (points.empty()) {
        const Vec2 p = world.Apply(offset);
        return {p, p};
    }
    // Seeded from the first point, because starting from a default rectangle would wrongly include
    // the world origin. Points are mapped before taking min and max, so rotation and mirroring are
    // covered.
    Rect r{world.Apply(points[0] + offset), world.Apply(points[0] + offset)};
    for (Vec2 local : points) {
        const Vec2 p = world.Apply(local + offset);
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

}  // namespace

float Affine2::MaxScale() const {
    // Lengths ignore sign, so an axis mirrored by -3 counts as 3.
    return std::max(ex.Length(), ey.Length());
}

Affine2 Affine2::Of(const Transform& transform) {
    return transform.ViewPlaneMap();
}

// --- Collider ----------------------------------------------------------------------------------

void Collider::Describe(TypeInfo<Collider>& type) {
    type.Field("offset", &Collider::offset)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

Rect Collider::Bounds() const {
    return BoundsUnder(Affine2::Of(Object().GetTransform()));
}

Rigidbody* Collider::AttachedRigidbody() const {
    // In the world, the answer is the one stored on the linked body; otherwise the object
    // hierarchy is searched.
    if (m_link.body) return m_link.body->attached;
    return Object().GetComponentInParent<Rigidbody>();
}

void Collider::SetTrigger(bool trigger) {
    // A rebuild is needed only for a real change, so setting the same value again costs nothing.
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    Refresh();
}

void Collider::SetOffset(Vec2 newOffset) {
    offset = newOffset;
    Refresh();
}

void Collider::Refresh() {
    // m_world stays set after OnDisable, so the link's body is what tells whether the collider is
    // in the world now.
    if (m_world && m_link.body) m_world->RebuildCollider(*this);
}

void Collider::OnEnable() {
    // Kept so that Refresh and OnDisable address the same world the collider joined.
    m_world = &PhysicsWorld::Install(GetScene());
    m_world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->RemoveCollider(*this);
}

// --- BoxCollider -------------------------------------------------------------------------------

void BoxCollider::Describe(TypeInfo<BoxCollider>& type) {
    type.Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(Vec2 newSize) {
    size = newSize;
    Refresh();
}

void BoxCollider::LocalGeometry(ColliderGeometry& out) const {
    // Half sizes are made positive so the corners below always run counter-clockwise from the
    // lower left; one negative side would otherwise reverse the winding.
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    out.kind = ColliderGeometry::Kind::Polygons;
    // Rebuilt whenever a body turns round: refilled in place, so a reused `out` allocates nothing.
    out.pieces.resize(1);
    out.pieces[0].assign({offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                          offset + Vec2{-h.x, h.y}});
}

Rect BoxCollider::BoundsUnder(const Affine2& world) const {
    const Vec2 c = world.Apply(offset);
    const Vec2 ex = world.ex * (size.x * 0.5f);
    const Vec2 ey = world.ey * (size.y * 0.5f);
    // Each half axis adds its absolute reach on x and y. A 2 by 1 box turned 90 degrees has half
    // axes (0,1) and (-0.5,0), so e = (0.5,1): 1 wide and 2 high. The absolute values also cover
    // negative sizes and mirroring.
    const Vec2 e{std::fabs(ex.x) + std::fabs(ey.x), std::fabs(ex.y) + std::fabs(ey.y)};
    return {c - e, c + e};
}

// --- CircleCollider ----------------------------------------------------------------------------

void CircleCollider::Describe(TypeInfo<CircleCollider>& type) {
    type.Field("radius", &CircleCollider::radius);
}

void CircleCollider::SetRadius(float newRadius) {
    radius = newRadius;
    Refresh();
}

void CircleCollider::LocalGeometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Circle;
    out.center = offset;
    out.radius = std::fabs(radius);
    // Written as a negated comparison so that a NaN radius is rejected along with 0.
    if (!(out.radius > 0.0f)) out.error = "has a radius of 0";
}

Rect CircleCollider::BoundsUnder(const Affine2& world) const {
    const Vec2 c = world.Apply(offset);
    const float r = std::fabs(radius) * world.MaxScale();
    return {c - Vec2{r, r}, c + Vec2{r, r}};
}

// --- PolygonCollider ---------------------------------------------------------------------------

void PolygonCollider::Describe(TypeInfo<PolygonCollider>& type) {
    type.Field("points", &PolygonCollider::points);
}

void PolygonCollider::SetPoints(std::vector<Vec2> newPoints) {
    points = std::move(newPoints);
    Refresh();
}

void PolygonCollider::LocalGeometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Polygons;
    // The offset goes into a copy, since adding it to points would shift the collider again on
    // each rebuild.
    std::vector<Vec2> moved = points;
    for (Vec2& p : moved)
        p += offset;
    // Pieces are limited to Box2D's vertex maximum. The returned text is empty on success, which
    // is also how error marks a usable shape.
    out.error = detail::SplitConvex(moved, b2_maxPolygonVertices, out.pieces);
}

Rect PolygonCollider::BoundsUnder(const Affine2& world) const {
    return BoundsOfPoints(world, points, offset);
}

// --- EdgeCollider ------------------------------------------------------------------------------

void EdgeCollider::Describe(TypeInfo<EdgeCollider>& type) {
    type.Field("points", &EdgeCollider::points);
}

void EdgeCollider::SetPoints(std::vector<Vec2> newPoints) {
    points = std::move(newPoints);
    Refresh();
}

void EdgeCollider::LocalGeometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Line;
    std::vector<Vec2> line;
    for (Vec2 p : points) {
        // Tested first because a NaN distance fails the comparison below, and the bad point would
        // be dropped silently.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            out.error = "has a point that is not a finite number";
            return;
        }
        // Compared with the last kept point, so a run of coincident points collapses to one and no
        // segment has zero length.
        if (line.empty() || Distance(p + offset, line.back()) > 1e-6f) line.push_back(p + offset);
    }
    if (line.size() < 2) out.error = "needs at least 2 distinct points";
    // The chain is stored even when it is too short, so error has to be checked before pieces is
    // used.
    out.pieces = {std::move(line)};
}

Rect EdgeCollider::BoundsUnder(const Affine2& world) const {
    return BoundsOfPoints(world, points, offset);
}

}  // namespace platform
