// The ray-based controller and the physics queries against raw Box2D rays on the same world: the
// raw rays are the floor. `MoveOverRawRays` prints the controller's overhead as a ratio.
#include <benchmark/benchmark.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "player/controller_2d.h"
#include "player/register.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// A platformer-like level of `count` unit tiles: a solid floor and rows of ledges above it, laid
// out the same way for every size; the character walks on the floor near the middle.
struct Level {
    explicit Level(int count) {
        platform::RegisterPhysicsTypes(engine.Types());
        RegisterPlayerTypes(engine.Types());
        world = &platform::PhysicsWorld::Install(engine.GetScene());
        const int width = std::max(400, count / 12);
        ground = engine.GetLayers().GetMask({"Ground"});
        int made = 0;
        for (int row = 0; made < count; ++row) {
            for (int x = 0; x < width && made < count; ++x) {
                // Row 0 is the floor; higher rows hold ledges with gaps, as levels do.
                if (row > 0 && ((x / 6 + row) % 3 == 0 || row % 3 != 0)) continue;
                Tile({static_cast<float>(x) + 0.5f, static_cast<float>(row) - 0.5f});
                ++made;
            }
        }
        spawn = {static_cast<float>(width) * 0.5f + 0.25f, 0.0f};
    }
    void Tile(Vec2 center) {
        platform::SceneObject& o = engine.GetScene().CreateObject("tile");
        o.SetLayer(engine.GetLayers().NameToLayer("Ground"));
        o.GetTransform().SetPosition(Vec3(center));
        o.AddComponent<platform::BoxCollider>();
    }
    Controller2D& Character() {
        platform::SceneObject& o = engine.GetScene().CreateObject("hero");
        o.SetLayer(engine.GetLayers().NameToLayer("Player"));
        o.GetTransform().SetPosition(Vec3(spawn + Vec2{0, 1}));
        o.AddComponent<platform::BoxCollider>().SetSize({1, 2});
        auto& c = o.AddComponent<Controller2D>();
        c.collisionMask = engine.GetLayers().GetMask({"Ground", "Player"});
        engine.RunTicks(2);  // first frame, and a physics step as in play
        return c;
    }

    platform::Engine engine;
    platform::PhysicsWorld* world = nullptr;
    platform::LayerMask ground;
    Vec2 spawn;
};

// Walking: a step right then a step back, with gravity pressing down.
constexpr Vec3 kStep{0.1f, -0.05f, 0.0f};

struct Ray {
    b2Vec2 from, to;
};

// The rays one Move casts on flat ground (a descending probe, then 4 horizontal and 4 vertical), as
// the controller builds them from its inset box.
std::vector<Ray> RaysOfMove(const Controller2D& c, Vec3 d) {
    const platform::Rect box = c.boxcollider->Bounds();
    const float skin = RaycastController::skinWidth;
    const Vec2 bl = box.min + Vec2{skin, skin};
    const Vec2 br{box.max.x - skin, box.min.y + skin};
    const float h = (box.Size().y - 2 * skin) / 3.0f, v = (box.Size().x - 2 * skin) / 3.0f;
    const float dir = d.x >= 0 ? 1.0f : -1.0f;
    std::vector<Ray> rays;
    const Vec2 trailing = dir > 0 ? bl : br;
    // The slope probe reaches the skin plus the steepest slope's drop over the step.
    const float probe =
        (skin + std::tan(c.maxDescendAngle * platform::kDeg2Rad) * std::fabs(d.x)) * 1.001f + 1e-4f;
    rays.push_back({{trailing.x, trailing.y}, {trailing.x, trailing.y - probe}});
    for (int i = 0; i < 4; ++i) {
        const Vec2 o = (dir > 0 ? br : bl) + Vec2{0, h * static_cast<float>(i)};
        rays.push_back({{o.x, o.y}, {o.x + dir * (std::fabs(d.x) + skin), o.y}});
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 o = bl + Vec2{v * static_cast<float>(i) + d.x, 0};
        rays.push_back({{o.x, o.y}, {o.x, o.y - (std::fabs(d.y) + skin)}});
    }
    return rays;
}

// Box2D's own all-hits ray: the callback keeps going after every fixture.
class AllHits final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        benchmark::DoNotOptimize(fixture);
        benchmark::DoNotOptimize(point.x + normal.x + fraction);
        ++hits;
        return 1.0f;
    }
    int hits = 0;
};

class ClosestHit final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = fixture;
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

void ControllerMove(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    Controller2D& c = level.Character();
    Vec3 step = kStep;
    for (auto _ : state) {
        c.Move(step);
        step.x = -step.x;
    }
    benchmark::DoNotOptimize(c.collisions.below);
}
BENCHMARK(ControllerMove)->Arg(5000);

void RawRaysOfMove(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    Controller2D& c = level.Character();
    const std::vector<Ray> right = RaysOfMove(c, kStep);
    const std::vector<Ray> left = RaysOfMove(c, {-kStep.x, kStep.y, 0});
    b2World& b2 = level.world->Box2D();
    AllHits hits;
    bool flip = false;
    for (auto _ : state) {
        for (const Ray& r : flip ? left : right)
            b2.RayCast(&hits, r.from, r.to);
        flip = !flip;
    }
    benchmark::DoNotOptimize(hits.hits);
}
BENCHMARK(RawRaysOfMove)->Arg(5000);

// Both in one run, in alternating batches, so that the ratio compares like with like.
void MoveOverRawRays(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    Controller2D& c = level.Character();
    const std::vector<Ray> right = RaysOfMove(c, kStep);
    const std::vector<Ray> left = RaysOfMove(c, {-kStep.x, kStep.y, 0});
    b2World& b2 = level.world->Box2D();
    AllHits hits;
    using Clock = std::chrono::steady_clock;
    Clock::duration moveTime{}, rawTime{};
    constexpr int kBatch = 256;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Vec3 step = kStep;
        for (int i = 0; i < kBatch; ++i) {
            c.Move(step);
            step.x = -step.x;
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            for (const Ray& r : (i % 2 == 0) ? right : left)
                b2.RayCast(&hits, r.from, r.to);
        }
        const auto t2 = Clock::now();
        moveTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double moves = static_cast<double>(state.iterations()) * kBatch;
    state.counters["move_ns"] = std::chrono::duration<double, std::nano>(moveTime).count() / moves;
    state.counters["raw_ns"] = std::chrono::duration<double, std::nano>(rawTime).count() / moves;
    state.counters["ratio"] =
        std::chrono::duration<double>(moveTime).count() / std::chrono::duration<double>(rawTime).count();
    benchmark::DoNotOptimize(hits.hits);
}
BENCHMARK(MoveOverRawRays)->Arg(5000);

// One short ray near the floor and ledges, first hit and all hits, against the level's size.
template <bool All>
void RayQuery(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    std::vector<platform::RaycastHit> hits;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (auto _ : state) {
        const Vec2 origin = level.spawn + Vec2{next() * 40.0f - 20.0f, next() * 8.0f};
        const Vec2 dir{next() - 0.5f, next() - 0.5f};
        if constexpr (All) {
            benchmark::DoNotOptimize(level.world->RaycastAll(origin, dir, 0.5f, level.ground, hits));
        } else {
            benchmark::DoNotOptimize(level.world->Raycast(origin, dir, 0.5f, level.ground));
        }
    }
    state.counters["colliders"] = static_cast<double>(level.world->ColliderCount());
}
BENCHMARK(RayQuery<false>)->Name("RaycastFirstHit")->Arg(500)->Arg(5000)->Arg(50000);
BENCHMARK(RayQuery<true>)->Name("RaycastAllHits")->Arg(500)->Arg(5000)->Arg(50000);

void RawBox2DRay(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    b2World& b2 = level.world->Box2D();
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    ClosestHit closest;
    for (auto _ : state) {
        const Vec2 origin = level.spawn + Vec2{next() * 40.0f - 20.0f, next() * 8.0f};
        const Vec2 dir = Vec2{next() - 0.5f, next() - 0.5f}.Normalized();
        const Vec2 to = origin + dir * 0.5f;
        b2.RayCast(&closest, {origin.x, origin.y}, {to.x, to.y});
        benchmark::DoNotOptimize(closest.hit);
    }
}
BENCHMARK(RawBox2DRay)->Arg(500)->Arg(5000)->Arg(50000);

}  // namespace
