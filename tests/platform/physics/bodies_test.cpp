#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "physics_fixture.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/spring_joint.h"

namespace platform::testing {
namespace {

class Bodies : public PhysicsFixture {
protected:
    // Ticks of exactly one physics step each, so step counts are exact.
    void PhysicsSteps(int steps) {
        for (int i = 0; i < steps; ++i)
            engine.Tick(engine.GetClock().FixedDeltaTime());
    }
    Rigidbody& Floating(const std::string& name, Vec2 position, Vec2 size) {
        SceneObject& o = BoxObject(name, position, size);
        Rigidbody& body = Body(o, BodyType::Dynamic);
        body.gravityScale = 0;
        return body;
    }
};

// A level's ground is one object with a collider per tile box. Destroying it (a level torn down, a
// reload) must take every collider out of the world, leave what rested on it to fall, and leave
// other objects' colliders alone; its colliders leaving one by one must not cost the square of
// their number (checked for time in bench/bench_level_size.cpp).
TEST_F(Bodies, AnObjectWithManyCollidersLeavesTheWorldWhole) {
    const int baseBodies = world->Box2D().GetBodyCount();
    SceneObject& ground = Object("ground", {0, 0});
    constexpr int kTiles = 3000;
    for (int i = 0; i < kTiles; ++i) {
        BoxCollider& box = Box(ground, {1, 1});
        box.SetOffset({static_cast<float>(2 * i), 0.0f});
    }
    SceneObject& shelf = Object("shelf", {0, -10});
    Box(shelf, {1, 1});
    Box(shelf, {1, 1}).SetOffset({3, 0});
    SceneObject& crate = BoxObject("crate", {4, 1.0f}, {0.5f, 0.5f});
    Rigidbody& body = Body(crate, BodyType::Dynamic);
    PhysicsSteps(30);
    ASSERT_NEAR(crate.GetTransform().Position().y, 0.75f, 0.05f) << "resting on tile 2";
    ASSERT_EQ(world->ColliderCount(), static_cast<std::size_t>(kTiles + 3));

    GetScene().Destroy(ground);
    Step();
    EXPECT_EQ(world->ColliderCount(), 3u);
    EXPECT_EQ(world->Box2D().GetBodyCount(), baseBodies + 2) << "the ground's body is gone";
    EXPECT_FALSE(world->Raycast({100, 5}, {0, -1}, 6, kAll));
    PhysicsSteps(30);
    EXPECT_LT(crate.GetTransform().Position().y, 0.0f) << "nothing holds the crate up now";
    EXPECT_GT(body.Velocity().y * -1.0f, 1.0f);

    // The survivor's colliders still leave one at a time, and a new ground joins as before.
    shelf.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(world->ColliderCount(), 2u);
    const RaycastHit onShelf = world->Raycast({3, -5}, {0, -1}, 10, kAll);
    ASSERT_TRUE(onShelf);
    EXPECT_EQ(onShelf.collider->Object().Name(), "shelf");
    SceneObject& again = BoxObject("again", {100, 0}, {1, 1});
    const RaycastHit onAgain = world->Raycast({100, 5}, {0, -1}, 6, kAll);
    ASSERT_TRUE(onAgain);
    EXPECT_EQ(onAgain.collider->Object().Name(), "again");
    GetScene().Destroy(again);
    Step();
    EXPECT_EQ(world->ColliderCount(), 2u);
}

TEST_F(Bodies, MassIsWhatTheDesignerSetWhateverTheColliderSize) {
    Rigidbody& small = Floating("small", {0, 0}, {0.2f, 0.2f});
    Rigidbody& big = Floating("big", {10, 0}, {5, 3});
    Rigidbody& heavy = Floating("heavy", {20, 0}, {1, 1});
    heavy.mass = 2;
    for (Rigidbody* b : {&small, &big, &heavy})
        b->AddForce({10, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(small.Velocity().x, 10.0f);
    EXPECT_FLOAT_EQ(big.Velocity().x, 10.0f);
    EXPECT_FLOAT_EQ(heavy.Velocity().x, 5.0f);
}

TEST_F(Bodies, AContinuousForceAppliedOnceActsForOneStep) {
    Rigidbody& body = Floating("grenade", {0, 0}, {0.5f, 0.5f});
    body.AddForce({300, 0});
    EXPECT_EQ(body.Velocity().x, 0.0f);  // waits for the step
    PhysicsSteps(1);
    EXPECT_NEAR(body.Velocity().x, 6.0f, 1e-4f);  // 300 x 0.02 s / mass 1
    PhysicsSteps(5);
    EXPECT_NEAR(body.Velocity().x, 6.0f, 1e-4f);
    // Along the body's own axes: a mirrored body pushes toward world -x.
    body.GetTransform().SetEulerAngles({0, 180, 0});
    body.AddRelativeForce({750, 0});
    PhysicsSteps(1);
    EXPECT_NEAR(body.Velocity().x, 6.0f - 15.0f, 1e-3f);
}

TEST_F(Bodies, GravityScalesPerBodyAndDynamicBodiesWriteTheirTransform) {
    SceneObject& a = BoxObject("a", {0, 100}, {1, 1});
    a.GetTransform().SetPosition({0, 100, 3});
    Body(a, BodyType::Dynamic);
    SceneObject& b = BoxObject("b", {10, 100}, {1, 1});
    Body(b, BodyType::Dynamic).gravityScale = 2;
    PhysicsSteps(50);
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(b.GetComponent<Rigidbody>()->Velocity().y, -19.62f, 2e-3f);
    EXPECT_LT(Position(a).y, 96.0f);
    EXPECT_EQ(a.GetTransform().Position().z, 3.0f);
    // The collider went with it.
    EXPECT_EQ(world->OverlapPoint(Position(a), kAll), a.GetComponent<Collider>());
}

TEST_F(Bodies, KinematicAndDynamicSwitchAtRunTime) {
    SceneObject& o = BoxObject("bridge", {0, 50}, {2, 0.5f});
    Rigidbody& body = Body(o, BodyType::Kinematic);
    body.SetVelocity({1, 0});
    PhysicsSteps(50);
    EXPECT_NEAR(Position(o).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Position(o).y, 50.0f, 1e-4f);  // no gravity

    body.SetKinematic(false);
    PhysicsSteps(50);
    EXPECT_LT(body.Velocity().y, -9.0f);

    body.SetKinematic(true);
    body.SetVelocity({});
    const Vec2 held = Position(o);
    PhysicsSteps(20);
    EXPECT_EQ(Position(o), held);  // a kinematic body with velocity 0 stays put
}

TEST_F(Bodies, ARigidBodyAddedAtRunTimeTakesTheObjectsColliders) {
    BoxObject("ground", {0, -0.5f}, {20, 1});
    SceneObject& item = BoxObject("item", {0, 5}, {0.5f, 0.5f});
    PhysicsSteps(10);
    EXPECT_EQ(Position(item).y, 5.0f);
    Body(item, BodyType::Dynamic);
    PhysicsSteps(150);
    EXPECT_NEAR(Position(item).y, 0.25f, 0.02f);
    EXPECT_EQ(world->OverlapPoint({0, 0.25f}, kAll), item.GetComponent<Collider>());
    // Removing the body leaves a static collider where the item lies.
    GetScene().Destroy(*item.GetComponent<Rigidbody>());
    Step();
    item.GetTransform().SetPosition({3, 3, 0});
    PhysicsSteps(20);
    EXPECT_EQ(Position(item), (Vec2{3, 3}));
}

// Each object reaches its body directly; the link must go with the body, or a body freed and
// reused for another object would take that object's place when the first one gets a collider again.
TEST_F(Bodies, AnObjectReachesItsBodyOnlyWhileItHasOne) {
    SceneObject& cart = Object("cart", {0, 0});
    SceneObject& post = GetScene().CreateObject("post", &cart);
    post.GetTransform().SetLocalPosition({1, 0, 0});
    Box(post, {0.5f, 0.5f});
    cart.GetTransform().SetPosition({2, 0, 0});
    EXPECT_EQ(world->OverlapPoint({3, 0}, kAll), post.GetComponent<Collider>()) << "moved with its parent";

    GetScene().Destroy(*post.GetComponent<Collider>());
    Step();
    SceneObject& other = BoxObject("other", {-5, 0}, {0.5f, 0.5f});  // may take the freed body's place
    cart.GetTransform().SetPosition({4, 0, 0});
    EXPECT_EQ(world->OverlapPoint({5, 0}, kAll), nullptr) << "no collider left on the post";
    EXPECT_EQ(world->OverlapPoint({-5, 0}, kAll), other.GetComponent<Collider>());

    Collider& again = Box(post, {0.5f, 0.5f});
    EXPECT_EQ(world->OverlapPoint({5, 0}, kAll), &again) << "a body of its own again";
    EXPECT_EQ(world->OverlapPoint({-5, 0}, kAll), other.GetComponent<Collider>());
    EXPECT_EQ(again.AttachedRigidbody(), nullptr);
    Rigidbody& carried = Body(cart, BodyType::Kinematic);
    EXPECT_EQ(again.AttachedRigidbody(), &carried) << "found up the chain";
    GetScene().Destroy(carried);
    Step();
    EXPECT_EQ(again.AttachedRigidbody(), nullptr);
    EXPECT_EQ(other.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
}

// Box2D's broad phase pairs fixtures for contacts only. A static body of single-piece triggers can
// have none, so it stays out, and a shot moved by code every tick costs the broad phase nothing; the
// body joins as soon as it could collide and leaves again when it no longer can. Throughout, the
// queries find it where it is.
TEST_F(Bodies, ABodyIsInBox2DsBroadPhaseOnlyWhileItCanHaveAContact) {
    b2World& box2d = world->Box2D();
    const int baseProxies = box2d.GetProxyCount();
    SceneObject& shot = BoxObject("shot", {0, 0}, {0.4f, 0.3f}, true);
    BoxCollider& own = *shot.GetComponent<BoxCollider>();
    const b2Body& body = *own.Link().body->body;
    Collider* extra = nullptr;
    Rigidbody* rigid = nullptr;
    struct Stage {
        const char* what;
        std::function<void()> apply;
        bool inBroadPhase;
        int proxies;  // the broad phase's, beyond what it held before
    };
    const Stage stages[] = {
        {"a trigger box alone", [] {}, false, 0},
        {"moved by code every tick",
         [&] {
             for (int i = 1; i <= 30; ++i) {
                 shot.GetTransform().SetPosition(
                     {0.13f * static_cast<float>(i), 0.01f * static_cast<float>(i), 0});
                 PhysicsSteps(1);
             }
         },
         false, 0},
        {"a solid collider added",
         [&] {
             extra = &Box(shot, {0.1f, 0.1f});
         },
         true, 2},
        {"the solid collider disabled", [&] { extra->SetEnabled(false); }, false, 0},
        {"its trigger turned solid", [&] { own.SetTrigger(false); }, true, 1},
        {"turned back into a trigger", [&] { own.SetTrigger(true); }, false, 0},
        {"a kinematic rigid body added",
         [&] {
             rigid = &Body(shot, BodyType::Kinematic);
             PhysicsSteps(1);
         },
         true, 1},
        {"the rigid body disabled", [&] { rigid->SetEnabled(false); }, false, 0},
        {"a trigger of two pieces added",
         [&] {
             auto& cup = shot.AddComponent<PolygonCollider>();
             cup.SetOffset({5, 0});  // off the rays below
             cup.SetPoints({{-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 0.3f}, {-0.5f, 1}, {-1, 1}});
             cup.SetTrigger(true);
             ASSERT_GT(cup.Link().fixtures.size(), 1u);
         },
         true, 0},
    };
    for (const Stage& stage : stages) {
        stage.apply();
        EXPECT_EQ(body.IsEnabled(), stage.inBroadPhase) << stage.what;
        if (stage.proxies > 0) {
            EXPECT_EQ(box2d.GetProxyCount(), baseProxies + stage.proxies) << stage.what;
        } else if (!stage.inBroadPhase) {
            EXPECT_EQ(box2d.GetProxyCount(), baseProxies) << stage.what;
        }
        EXPECT_EQ(world->CheckQueryTrees(), "") << stage.what;
        const Vec2 at = Position(shot);
        EXPECT_EQ(world->OverlapPoint(at, kAll), &own) << stage.what;
        const RaycastHit hit = world->Raycast(at + Vec2{0, 5}, {0, -1}, 10, LayerMask::Of(shot.Layer()));
        ASSERT_TRUE(hit) << stage.what;
        EXPECT_NEAR(hit.point.y, at.y + 0.15f, 1e-5f) << stage.what;
    }
}

TEST_F(Bodies, ForcesOffTheCentreAndTorqueTurnUnlessRotationIsFrozen) {
    Rigidbody& free = Floating("free", {0, 0}, {1, 1});
    Rigidbody& frozen = Floating("frozen", {10, 0}, {1, 1});
    frozen.freezeRotation = true;
    free.AddForceAtPosition({0, 100}, {0.5f, 0});
    frozen.AddForceAtPosition({0, 100}, {10.5f, 0});
    PhysicsSteps(1);
    EXPECT_GT(free.AngularVelocity(), 10.0f);
    EXPECT_EQ(frozen.AngularVelocity(), 0.0f);
    EXPECT_NEAR(free.Velocity().y, frozen.Velocity().y, 1e-4f);
    PhysicsSteps(10);
    EXPECT_GT(free.GetTransform().EulerAngles().z, 1.0f);
    EXPECT_EQ(frozen.GetTransform().EulerAngles().z, 0.0f);

    Rigidbody& wheel = Floating("wheel", {20, 0}, {1, 1});
    wheel.AddTorque(5, ForceMode::Impulse);
    EXPECT_GT(wheel.AngularVelocity(), 0.0f);
}

TEST_F(Bodies, AMirroredDynamicBodyTurnsAboutItsCentreOfMassAndStaysMirrored) {
    SceneObject& o = Object("flipped", {0, 0});
    o.GetTransform().SetEulerAngles({0, 180, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetOffset({1, 0});  // mirrored: the box and the centre of mass sit at world (-1, 0)
    Rigidbody& body = Body(o, BodyType::Dynamic);
    body.gravityScale = 0;
    body.angularDrag = 0;
    body.SetAngularVelocity(90);
    PhysicsSteps(50);  // a quarter turn counter-clockwise: the origin swings round to (-1, 1)
    EXPECT_NEAR(Position(o).x, -1.0f, 1e-3f);
    EXPECT_NEAR(Position(o).y, 1.0f, 1e-3f);
    const Vec3 right = o.GetTransform().Right();
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.y, -1.0f, 1e-3f);
    // The transform and the body agree on where the box is.
    EXPECT_NEAR(box.Bounds().Center().x, -1.0f, 1e-3f);
    EXPECT_NEAR(box.Bounds().Center().y, 0.0f, 1e-3f);
    EXPECT_EQ(world->OverlapPoint({-1.4f, 0.4f}, kAll), &box);
}

TEST_F(Bodies, SpringsHoldTheirLengthOrSwingAroundIt) {
    SceneObject& rope = Object("rope", {0, 10});
    auto& ropeBody = rope.AddComponent<Rigidbody>();
    ropeBody.bodyType = BodyType::Static;
    Box(rope, {0.2f, 0.2f});

    SceneObject& rigid = BoxObject("rigid", {0, 8}, {0.5f, 0.5f});
    Body(rigid, BodyType::Dynamic);
    auto& rod = rigid.AddComponent<SpringJoint>();
    rod.frequency = 0;
    rod.connectedBody = &ropeBody;
    rod.SetEnabled(false);
    rod.SetEnabled(true);  // remade with the connected body
    ASSERT_TRUE(rod.IsConnected());
    EXPECT_NEAR(rod.distance, 2.0f, 1e-5f);

    SceneObject& bouncy = BoxObject("bouncy", {5, 8}, {0.5f, 0.5f});
    Body(bouncy, BodyType::Dynamic);
    auto& spring = bouncy.AddComponent<SpringJoint>();
    spring.connectedAnchor = {5, 10};  // no connected body: a world point
    spring.frequency = 1;
    ASSERT_TRUE(spring.IsConnected());

    float lowest = 8;
    for (int i = 0; i < 100; ++i) {
        PhysicsSteps(1);
        EXPECT_NEAR(Distance(Position(rigid), {0, 10}), 2.0f, 0.02f);
        lowest = std::min(lowest, Position(bouncy).y);
    }
    EXPECT_LT(lowest, 7.5f);  // the soft spring stretches under gravity

    spring.SetEnabled(false);
    EXPECT_FALSE(spring.IsConnected());
    rope.SetActive(false);  // the rod's other end leaves: the rod waits for it
    EXPECT_FALSE(rod.IsConnected());
    rope.SetActive(true);
    PhysicsSteps(1);
    EXPECT_TRUE(rod.IsConnected());
}

}  // namespace
}  // namespace platform::testing
