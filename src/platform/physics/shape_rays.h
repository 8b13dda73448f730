#pragma once

// Shared by the physics room's own sources only.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace platform::detail {

// A query tests a ray against a candidate or two per call, a few hundred times a tick, and most
// candidates are polygons (tiles, boxes). Box2D's own test is a virtual call into the library
// behind `b2Fixture::RayCast`; for polygons the same test is written out here instead, in Box2D
// 2.4.1's arithmetic, operation for operation in its order, so every fraction and normal comes
// out the same float (the build contracts nothing into fused operations). Other shapes go
// through Box2D.

/// `b2PolygonShape::RayCast` of Box2D 2.4.1.
inline bool RayCastPolygon(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& input,
                           b2RayCastOutput& output) {
    // The ray in the polygon's frame.
    const b2Vec2 p1 = b2MulT(xf.q, input.p1 - xf.p);
    const b2Vec2 p2 = b2MulT(xf.q, input.p2 - xf.p);
    const b2Vec2 d = p2 - p1;
    float lower = 0.0f;
    float upper = input.maxFraction;
    int32 index = -1;
    for (int32 i = 0; i < shape.m_count; ++i) {
        // p = p1 + a * d; dot(normal, p - v) = 0.
        const float numerator = b2Dot(shape.m_normals[i], shape.m_vertices[i] - p1);
        const float denominator = b2Dot(shape.m_normals[i], d);
        if (denominator == 0.0f) {
            if (numerator < 0.0f) return false;
        } else if (denominator < 0.0f && numerator < lower * denominator) {
            // The segment enters this half-space.
            lower = numerator / denominator;
            index = i;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
            // The segment leaves it.
            upper = numerator / denominator;
        }
        if (upper < lower) return false;
    }
    if (index < 0) return false;
    output.fraction = lower;
    output.normal = b2Mul(xf.q, shape.m_normals[index]);
    return true;
}

/// `b2PolygonShape::TestPoint` of Box2D 2.4.1.
inline bool PolygonContains(const b2PolygonShape& shape, const b2Transform& xf, b2Vec2 p) {
    const b2Vec2 local = b2MulT(xf.q, p - xf.p);
    for (int32 i = 0; i < shape.m_count; ++i) {
        if (b2Dot(shape.m_normals[i], local - shape.m_vertices[i]) > 0.0f) return false;
    }
    return true;
}

/// What `fixture.RayCast(&output, input, 0)` answers.
inline bool RayCastFixture(const b2Fixture& fixture, const b2RayCastInput& input, b2RayCastOutput& output) {
    const b2Shape& shape = *fixture.GetShape();
    if (shape.m_type == b2Shape::e_polygon)
        return RayCastPolygon(static_cast<const b2PolygonShape&>(shape), fixture.GetBody()->GetTransform(),
                              input, output);
    return fixture.RayCast(&output, input, 0);
}

/// What `fixture.TestPoint(p)` answers.
inline bool FixtureContains(const b2Fixture& fixture, b2Vec2 p) {
    const b2Shape& shape = *fixture.GetShape();
    if (shape.m_type == b2Shape::e_polygon)
        return PolygonContains(static_cast<const b2PolygonShape&>(shape), fixture.GetBody()->GetTransform(),
                               p);
    return fixture.TestPoint(p);
}

}  // namespace platform::detail
