// The queries test rays and points against polygons with their own copy of Box2D's tests: these
// hold every answer (hit or not, fraction, normal, inside or not) bit for bit against Box2D's own.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/shape_rays.h"

namespace platform::testing {
namespace {

std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

std::string Show(b2Vec2 p1, b2Vec2 p2, float maxFraction) {
    std::ostringstream out;
    out << "(" << p1.x << ", " << p1.y << ") to (" << p2.x << ", " << p2.y << ") up to " << maxFraction;
    return out.str();
}

class ShapeRays : public ::testing::Test {
protected:
    ShapeRays() : world(b2Vec2(0.0f, -10.0f)) {
        // Boxes, a slope, a many-sided polygon and shapes Box2D answers itself, placed off the
        // origin and turned, one body upside down by angle.
        AddPolygon({1.3f, -0.7f}, 0.0f, Box(0.5f, 0.5f));
        AddPolygon({-2.1f, 3.4f}, 0.7f, Box(2.5f, 0.25f));
        AddPolygon({5.0f, 1.0f}, 3.14159f, {{0, -0.5f}, {4, -0.5f}, {4, 2}});
        std::vector<b2Vec2> round;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            round.push_back({1.2f * std::cos(a), 0.9f * std::sin(a)});
        }
        AddPolygon({-4.0f, -2.5f}, -0.3f, round);
        b2BodyDef def;
        def.position.Set(2.0f, 4.0f);
        b2Body* other = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.8f;
        fixtures.push_back(other->CreateFixture(&circle, 0.0f));
        b2EdgeShape edge;
        edge.SetTwoSided({-1.0f, 0.0f}, {1.5f, 0.6f});
        fixtures.push_back(other->CreateFixture(&edge, 0.0f));
    }

    static std::vector<b2Vec2> Box(float hx, float hy) {
        return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    }

    void AddPolygon(b2Vec2 at, float angle, const std::vector<b2Vec2>& points) {
        b2BodyDef def;
        def.position = at;
        def.angle = angle;
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        fixtures.push_back(world.CreateBody(&def)->CreateFixture(&shape, 0.0f));
    }

    b2World world;
    std::vector<b2Fixture*> fixtures;
};

TEST_F(ShapeRays, RaysAndPointsAreAnsweredAsBox2DAnswersThemToTheBit) {
    std::mt19937 random(20261226u);
    std::uniform_real_distribution<float> coordinate(-7.0f, 7.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int hits = 0;
    int inside = 0;
    for (const b2Fixture* fixture : fixtures) {
        // Rays from everywhere, many ending short of the polygon, some of no length, some along the
        // axes (parallel to a box's sides), and points: random ones and every vertex.
        std::vector<b2RayCastInput> rays;
        std::vector<b2Vec2> points;
        for (int i = 0; i < 3000; ++i) {
            b2RayCastInput in;
            in.p1.Set(coordinate(random), coordinate(random));
            in.p2.Set(coordinate(random), coordinate(random));
            if (i % 7 == 0) in.p2.y = in.p1.y;
            if (i % 11 == 0) in.p2.x = in.p1.x;
            if (i % 97 == 0) in.p2 = in.p1;
            in.maxFraction = i % 3 == 0 ? unit(random) : 1.0f;
            rays.push_back(in);
            points.push_back(in.p1);
        }
        if (fixture->GetType() == b2Shape::e_polygon) {
            const auto& polygon = *static_cast<const b2PolygonShape*>(fixture->GetShape());
            const b2Transform& xf = fixture->GetBody()->GetTransform();
            for (int32 i = 0; i < polygon.m_count; ++i) {
                // Rays that start on a corner or on a side (exactly, for the box not turned).
                const b2Vec2 corner = b2Mul(xf, polygon.m_vertices[i]);
                const b2Vec2 side =
                    b2Mul(xf, 0.5f * (polygon.m_vertices[i] + polygon.m_vertices[(i + 1) % polygon.m_count]));
                points.push_back(corner);
                points.push_back(side);
                for (const b2Vec2 start : {corner, side}) {
                    for (int k = 0; k < 16; ++k) {
                        b2RayCastInput in;
                        in.p1 = start;
                        in.p2.Set(coordinate(random), coordinate(random));
                        in.maxFraction = 1.0f;
                        rays.push_back(in);
                    }
                }
            }
        }
        for (const b2RayCastInput& in : rays) {
            b2RayCastOutput theirs{};
            b2RayCastOutput ours{};
            const bool theyHit = fixture->RayCast(&theirs, in, 0);
            ASSERT_EQ(detail::RayCastFixture(*fixture, in, ours), theyHit)
                << Show(in.p1, in.p2, in.maxFraction);
            if (!theyHit) continue;
            ++hits;
            EXPECT_EQ(Bits(ours.fraction), Bits(theirs.fraction)) << Show(in.p1, in.p2, in.maxFraction);
            EXPECT_EQ(Bits(ours.normal.x), Bits(theirs.normal.x)) << Show(in.p1, in.p2, in.maxFraction);
            EXPECT_EQ(Bits(ours.normal.y), Bits(theirs.normal.y)) << Show(in.p1, in.p2, in.maxFraction);
        }
        for (const b2Vec2 p : points) {
            const bool theyContain = fixture->TestPoint(p);
            EXPECT_EQ(detail::FixtureContains(*fixture, p), theyContain) << p.x << ", " << p.y;
            inside += theyContain ? 1 : 0;
        }
    }
    // The cases above reach both answers often.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(inside, 200);
}

}  // namespace
}  // namespace platform::testing
