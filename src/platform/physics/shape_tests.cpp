/*
 * Measures the gap between Box2D shapes and decides from it whether two colliders touch.
 * CollidersOverlap pairs the child shapes of both colliders, drops pairs whose boxes are apart and
 * passes the rest to FixtureDistance, which runs b2Distance on proxies prepared by SetExact.
 */
#include <box2d/b2_shape.h>

#include "platform/physics/physics_detail.h"

namespace platform::detail {

namespace {

void SetExact(b2DistanceProxy& proxy, const b2Shape& shape, int childIndex) {
    // Set copies the shape's own radius into the proxy, so the override below has to follow it.
    proxy.Set(&shape, childIndex);
    // Box2D pads polygons and edges with a skin for its solver; queries measure the shapes as drawn.
    if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0.0f;
}

}  // namespace

float FixtureDistance(const b2Fixture& fixture, int childIndex, const b2DistanceProxy& query,
                      const b2Transform& queryTransform, b2DistanceOutput& out) {
    b2DistanceInput input;
    SetExact(input.proxyA, *fixture.GetShape(), childIndex);
    input.proxyB = query;
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB = queryTransform;
    // Circles are points with a radius here: a centre 2 from a box face with radius 0.5 gives 1.5,
    // and overlap gives 0.
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache first; a zero count makes it start afresh.
    cache.count = 0;
    b2Distance(&out, &cache, &input);
    return out.distance;
}

bool CollidersOverlap(const Collider& a, const Collider& b) {
    for (const detail::ColliderLink::Fixture& la : a.Link().fixtures) {
        const b2Fixture* fa = la.fixture;
        for (int ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia) {
            b2DistanceProxy proxyA;
            SetExact(proxyA, *fa->GetShape(), ia);
            for (const detail::ColliderLink::Fixture& lb : b.Link().fixtures) {
                const b2Fixture* fb = lb.fixture;
                for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
                    if (!b2TestOverlap(FixtureBox(*fa, ia), FixtureBox(*fb, ib))) continue;
                    b2DistanceOutput out;
                    if (FixtureDistance(*fb, ib, proxyA, fa->GetBody()->GetTransform(), out) <=
                        kTouchTolerance)
                        return true;
                }
            }
        }
    }
    return false;
}

}  // namespace platform::detail
