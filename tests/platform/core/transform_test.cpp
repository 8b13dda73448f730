/*
 * Checks transforms: Euler angles, re-parenting, conversions between local and world space, and
 * above all that the world values a Transform keeps between reads are renewed after changes up its
 * chain. Those tests read a leaf so that its values are kept, make a change, then compare the leaf
 * with that of a second chain built fresh from the same local values. One test compares with walks
 * through every level instead, written out in the test. Such comparisons can be exact because both
 * sides do the same float operations in the same order, and ExpectNear serves where they do not.
 * Shorter tests of activation, random ranges and damped smoothing follow.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/time/random.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// Compares with a tolerance, for values reached by other float operations than the expected ones.
// A failure is reported at the lines in here, not at the caller's, so in a loop the caller needs a
// trace to show which case failed.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using Transforms = EngineFixture;

TEST_F(Transforms, YawFlipLeavesAnExactZeroAndMirrorsChildrenAndOwnAxis) {
    SceneObject& o = GetScene().CreateObject("o");
    o.GetTransform().SetEulerAngles({0, 180, 0});
    // Exact comparison, so a rounding remainder fails, though -0 passes because it equals 0.
    EXPECT_EQ(o.GetTransform().Rotation().x, 0.0f);
    EXPECT_EQ(o.GetTransform().Rotation().z, 0.0f);
    o.GetTransform().SetEulerAngles({0, 0, 0});
    EXPECT_EQ(o.GetTransform().Rotation().y, 0.0f) << "facing right reads an exact 0";

    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetEulerAngles({0, 180, 0});
    SceneObject& child = GetScene().CreateObject("gun", &o);
    child.GetTransform().SetLocalPosition({1, 0.5f, 0});
    // The half turn about y points the child's local x to world -x: 10 - 1 = 9, with y left at
    // 0.5. Moving the parent by 2 along its own x likewise gives 10 - 2 = 8.
    ExpectNear(child.GetTransform().Position(), {9, 0.5f, 0});
    o.GetTransform().Translate({2, 0, 0});  // own frame: along world -x
    ExpectNear(o.GetTransform().Position(), {8, 0, 0});
    ExpectNear(o.GetTransform().Right(), {-1, 0, 0});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 30}, {0, 180, 45}, {10, 20, 30}, {0, 0, 270}, {0, 180, 0}};
    for (Vec3 e : cases) {
        const Vec3 back = Quat::Euler(e).EulerAngles();
        const Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
        // Several Euler triples can name one rotation, so the angle between the two rotations is
        // compared and not the triples.
        EXPECT_LT(Angle(q1, q2), 0.1f) << e.x << "," << e.y << "," << e.z;
    }
    // Negative angles come back as their positive equal: -90 + 360 = 270.
    EXPECT_NEAR(Quat::Euler(0, 0, -90).EulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    SceneObject& parent = GetScene().CreateObject("p");
    parent.GetTransform().SetPosition({5, 5, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& a = GetScene().CreateObject("a");
    a.GetTransform().SetPosition({6, 5, 0});
    // With true the world pose stays and the local values are worked out from the parent: x is (6
    // - 5) / 2 = 0.5 and y is (5 - 5) / 2 = 0.
    a.SetParent(&parent, true);
    ExpectNear(a.GetTransform().Position(), {6, 5, 0});
    ExpectNear(a.GetTransform().LocalPosition(), {0.5f, 0, 0});

    SceneObject& b = GetScene().CreateObject("b");
    b.GetTransform().SetPosition({1, 0, 0});
    // With false the local values stay and the world pose follows: x is 5 + 1 * 2 = 7 and y is 5 +
    // 0 * 2 = 5. The inverse conversion below takes that back to (1, 0, 0).
    b.SetParent(&parent, false);
    ExpectNear(b.GetTransform().Position(), {7, 5, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint(b.GetTransform().Position()), {1, 0, 0});

    // "a" is already a child of "parent". Accepting this would close a loop, and a walk up through
    // Parent() would never reach a null.
    parent.SetParent(&a);  // a cycle is refused
    EXPECT_EQ(parent.Parent(), nullptr);
}

// Drawing asks for a quad's corner and two edges at once; each must be exactly what the separate
// conversions give, unrotated (the shortcut) or not, with or without a parent.
TEST_F(Transforms, PointAndVectorsAtOnceEqualTheSeparateConversions) {
    struct Case {
        Vec3 parentEuler, parentScale, euler, scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 0}, {2, 3, 1}, {0, 0, 0}, {-1, 0.5f, 1}},
        {{0, 180, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 30}, {1, 2, 1}, {0, 0, -45}, {1.5f, 1, 1}},
        {{10, 20, 30}, {1, 1, 1}, {0, 180, 90}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SceneObject& parent = GetScene().CreateObject("p");
        parent.GetTransform().SetPosition({3, -2, 0});
        parent.GetTransform().SetEulerAngles(c.parentEuler);
        parent.GetTransform().SetLocalScale(c.parentScale);
        SceneObject& child = GetScene().CreateObject("c", &parent);
        child.GetTransform().SetLocalPosition({1.25f, 0.5f, 0});
        child.GetTransform().SetLocalEulerAngles(c.euler);
        child.GetTransform().SetLocalScale(c.scale);
        // The parent is a root and the child is not, so each row checks both the case without a
        // parent and the case with one.
        for (const Transform* t : {&parent.GetTransform(), &child.GetTransform()}) {
            const Vec3 p{-0.5f, -0.75f, 0}, a{1, 0, 0}, b{0, 1.5f, 0};
            // p is a point and takes the position into account. a and b are edges, so they get
            // rotation and scale but no position.
            const std::array<Vec3, 3> once = t->TransformPointAndVectors(p, a, b);
            const Vec3 expected[] = {t->TransformPoint(p), t->TransformVector(a), t->TransformVector(b)};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(once[i].x, expected[i].x) << i;
                EXPECT_EQ(once[i].y, expected[i].y) << i;
                EXPECT_EQ(once[i].z, expected[i].z) << i;
            }
        }
        // Unrotated and unparented, the world pose is the local one, scale included.
        ExpectNear(
            parent.GetTransform().TransformPoint({1, 1, 0}),
            parent.GetTransform().Rotation().Rotate({c.parentScale.x, c.parentScale.y, 0}) + Vec3{3, -2, 0});
    }
}

// Poses are kept between changes. After each kind of change anywhere up the chain, a grandchild
// asked again must give bit for bit what a hierarchy built fresh with the same values gives.
TEST_F(Transforms, KeptWorldPosesFollowEveryChangeUpTheChain) {
    struct Pose {
        Vec3 position, euler, scale;
    };
    struct Chain {
        SceneObject *root, *middle, *leaf;
    };
    Scene& scene = GetScene();
    // Sets all three local values at each level, from the root down. It serves for both the chain
    // that gets changed and the fresh one, so the two differ only in their history. Taking the
    // array by reference fixes its length at three.
    auto build = [&scene](const Pose(&poses)[3]) {
        Chain c{&scene.CreateObject("root"), nullptr, nullptr};
        c.middle = &scene.CreateObject("middle", c.root);
        c.leaf = &scene.CreateObject("leaf", c.middle);
        SceneObject* objects[] = {c.root, c.middle, c.leaf};
        for (int i = 0; i < 3; ++i) {
            objects[i]->GetTransform().SetLocalPosition(poses[i].position);
            objects[i]->GetTransform().SetLocalEulerAngles(poses[i].euler);
            objects[i]->GetTransform().SetLocalScale(poses[i].scale);
        }
        return c;
    };
    // Exact, with no tolerance, except that 0 and -0 count as equal.
    auto expectSame = [](Vec3 a, Vec3 b, const char* what) {
        EXPECT_EQ(a.x, b.x) << what;
        EXPECT_EQ(a.y, b.y) << what;
        EXPECT_EQ(a.z, b.z) << what;
    };
    // Every kept world value: the matrix, its inverse, the rotation and the view-plane map.
    const Vec3 local{0.25f, -0.5f, 0};
    // Reading is what makes a transform keep its world values, so the results are thrown away.
    // Without this call before a change, the later read would have nothing old to return, and the
    // test would pass even if changes went unnoticed.
    auto readAll = [&local](const Transform& t) {
        (void)t.Position();
        (void)t.TransformPoint(local);
        (void)t.InverseTransformPoint(local);
        (void)t.Rotation();
        (void)t.ViewPlaneMap();
    };
    auto expectAllSame = [&expectSame, &local](const Transform& kept, const Transform& fresh,
                                               const char* what) {
        expectSame(kept.Position(), fresh.Position(), what);
        expectSame(kept.TransformPoint(local), fresh.TransformPoint(local), what);
        expectSame(kept.InverseTransformPoint(local), fresh.InverseTransformPoint(local), what);
        expectSame(kept.Up(), fresh.Up(), what);
        const Quat qk = kept.Rotation(), qf = fresh.Rotation();
        EXPECT_TRUE(qk.x == qf.x && qk.y == qf.y && qk.z == qf.z && qk.w == qf.w) << what;
        const Affine2 &mk = kept.ViewPlaneMap(), &mf = fresh.ViewPlaneMap();
        expectSame({mk.ex.x, mk.ex.y, 0}, {mf.ex.x, mf.ex.y, 0}, what);
        expectSame({mk.ey.x, mk.ey.y, 0}, {mf.ey.x, mf.ey.y, 0}, what);
        expectSame({mk.t.x, mk.t.y, 0}, {mf.t.x, mf.t.y, 0}, what);
        // Both chains are read through the same kept values, so each is also checked against
        // what its own parts give: a value kept past a change would agree with its twin.
        Quat chain = kept.LocalRotation();
        // Each parent is multiplied on from the left, which gives root * middle * leaf: the leaf's
        // own rotation acts on a vector first.
        for (const Transform* p = kept.Parent(); p; p = p->Parent())
            chain = p->LocalRotation() * chain;
        // Has unit length (0.36 + 0.64 = 1) and lies along none of the axes, so a wrong turn about
        // x, y or z moves it.
        const Vec3 axis{0.6f, 0.8f, 0};
        ExpectNear(qk.Rotate(axis), chain.Rotate(axis));
        // The view-plane map is the x and y part of the transform: t is where the local origin
        // lands, ex and ey are where the unit x and y vectors go.
        auto plane = [](Vec3 v) { return Vec3{v.x, v.y, 0}; };
        ExpectNear({mk.t.x, mk.t.y, 0}, plane(kept.TransformPoint({0, 0, 0})));
        ExpectNear({mk.ex.x, mk.ex.y, 0}, plane(kept.TransformVector({1, 0, 0})));
        ExpectNear({mk.ey.x, mk.ey.y, 0}, plane(kept.TransformVector({0, 1, 0})));
    };
    struct Case {
        const char* what;
        int changed;  // 0 root, 1 middle, 2 leaf
        Pose pose;
    };
    // Each row replaces the whole pose of one level, so more can change than the label says:
    // "middle rotated" also takes the scale from 1.5 to 1, and "leaf moved" also drops the half
    // turn.
    const Case cases[] = {
        {"root moved", 0, {{4, -3, 0}, {0, 0, 0}, {1, 1, 1}}},
        {"root mirrored", 0, {{1, 2, 0}, {0, 180, 0}, {1, 1, 1}}},
        {"middle rotated", 1, {{0.5f, 1, 0}, {0, 0, 30}, {1, 1, 1}}},
        {"middle scaled", 1, {{0.5f, 1, 0}, {0, 0, 0}, {2, -1, 1}}},
        {"leaf moved", 2, {{-1.25f, 0.75f, 0}, {0, 0, 0}, {1, 1, 1}}},
    };
    const Pose start[3] = {{{1, 2, 0}, {0, 0, 0}, {1, 1, 1}},
                           {{0.5f, 1, 0}, {0, 0, 10}, {1.5f, 1, 1}},
                           {{2, 0, 0}, {0, 180, 0}, {1, 1, 1}}};
    for (const Case& c : cases) {
        Pose poses[3] = {start[0], start[1], start[2]};
        const Chain kept = build(poses);
        readAll(kept.leaf->GetTransform());  // all now kept
        // The table gets the same change as the live object, so the fresh chain is built from the
        // final values and has never held the old ones.
        poses[c.changed] = c.pose;
        SceneObject* objects[] = {kept.root, kept.middle, kept.leaf};
        objects[c.changed]->GetTransform().SetLocalPosition(c.pose.position);
        objects[c.changed]->GetTransform().SetLocalEulerAngles(c.pose.euler);
        objects[c.changed]->GetTransform().SetLocalScale(c.pose.scale);
        const Chain fresh = build(poses);
        expectAllSame(kept.leaf->GetTransform(), fresh.leaf->GetTransform(), c.what);
    }

    // Re-parenting the middle (keeping its local values) under another root moves the leaf with it.
    const Chain a = build(start);
    SceneObject& other = scene.CreateObject("other");
    other.GetTransform().SetPosition({-7, 5, 0});
    readAll(a.leaf->GetTransform());
    const Vec3 before = a.leaf->GetTransform().Position();
    a.middle->SetParent(&other, false);
    const Vec3 moved = a.leaf->GetTransform().Position();
    // "other" has no rotation or scale, so a fresh root that has just its position gives the same
    // chain.
    Pose under[3] = {{{-7, 5, 0}, {0, 0, 0}, {1, 1, 1}}, start[1], start[2]};
    expectAllSame(a.leaf->GetTransform(), build(under).leaf->GetTransform(), "re-parented middle");
    // Makes sure the new parent really moved the leaf, so that the comparison above covers a
    // change and not two equal poses.
    EXPECT_NE(moved.x, before.x);

    // An object moved under a parent already being destroyed is cut loose when the parent goes,
    // without any change of its own: its pose is then its local one.
    SceneObject& doomed = scene.CreateObject("doomed");
    doomed.GetTransform().SetPosition({100, 50, 0});
    scene.Destroy(doomed);
    SceneObject& stray = scene.CreateObject("stray");
    // Destroy takes effect at the next Step, so until then the doomed parent still counts: 100 + 1
    // = 101 and 50 + 1 = 51.
    stray.SetParent(&doomed, false);
    stray.GetTransform().SetLocalPosition({1, 1, 0});
    const SceneObject& strayChild = scene.CreateObject("strayChild", &stray);
    expectSame(strayChild.GetTransform().Position(), {101, 51, 0}, "under the doomed parent");
    // Keeps the values that include the doomed parent, so the checks after Step would catch them
    // if they outlived it.
    readAll(strayChild.GetTransform());
    SceneObject& turned = scene.CreateObject("turned");
    turned.GetTransform().SetEulerAngles({0, 0, 90});
    scene.Destroy(turned);
    SceneObject& strayTurned = scene.CreateObject("strayTurned");
    strayTurned.SetParent(&turned, false);
    // A quarter turn about z takes up, (0, 1, 0), to (-1, 0, 0). This read also keeps the rotation
    // that must be gone after Step.
    ExpectNear(strayTurned.GetTransform().Up(), {-1, 0, 0});
    Step();
    // It joined its parent after the Destroy call and does not die with it, which is what lets the
    // references here be used after Step.
    ASSERT_FALSE(stray.IsDestroyed());
    EXPECT_EQ(stray.Parent(), nullptr);
    expectSame(stray.GetTransform().Position(), {1, 1, 0}, "cut loose");
    expectSame(strayChild.GetTransform().Position(), {1, 1, 0}, "child of the cut-loose object");
    const Affine2& cutLoose = strayChild.GetTransform().ViewPlaneMap();
    expectSame({cutLoose.t.x, cutLoose.t.y, 0}, {1, 1, 0}, "view-plane map of the cut-loose child");
    // With the turned parent gone only the local rotation counts, which was never set, so up is
    // world y again.
    ExpectNear(strayTurned.GetTransform().Up(), {0, 1, 0});
}

// Containers that are unrotated, unscaled and at the origin are passed over by the world-pose
// walks; every world value must still be the bits a walk through every level gives, for leaves
// with signed zeros, subnormals, infinities and NaN in them.
TEST_F(Transforms, PlainContainersLeaveEveryWorldValueAsAFullWalkGivesIt) {
    using detail::Affine3;
    // The walks through every level, as the kept values are defined.
    auto matrix = [](const Transform& t) {
        // Starts with the leaf and multiplies each parent on from the left. The grouping matters
        // for a comparison of bits, since float products grouped in another way can round
        // differently.
        Affine3 a = Affine3::FromTRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        for (const Transform* p = t.Parent(); p; p = p->Parent())
            a = Affine3::FromTRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * a;
        return a;
    };
    auto rotation = [](const Transform& t) {
        Quat q = t.LocalRotation();
        for (const Transform* p = t.Parent(); p; p = p->Parent())
            q = p->LocalRotation() * q;
        return q;
    };
    auto plane = [](const Transform& t) {
        // Works out the view-plane axes without a matrix. At each level a vector is scaled and
        // then rotated, and the origin o also gets the position added, which the axes, being
        // directions, do not.
        Vec3 ex = t.LocalRotation().Rotate({t.LocalScale().x, 0.0f, 0.0f});
        Vec3 ey = t.LocalRotation().Rotate({0.0f, t.LocalScale().y, 0.0f});
        Vec3 o = t.LocalPosition();
        for (const Transform* p = t.Parent(); p; p = p->Parent()) {
            ex = p->LocalRotation().Rotate(Scale(p->LocalScale(), ex));
            ey = p->LocalRotation().Rotate(Scale(p->LocalScale(), ey));
            o = p->LocalRotation().Rotate(Scale(p->LocalScale(), o)) + p->LocalPosition();
        }
        return std::array{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    };
    // Which NaN an operation passes on depends on how the compiler ordered its operands.
    auto bits = [](std::initializer_list<float> values) {
        // Bit patterns tell -0 from 0, which == does not, and let a NaN match a NaN, which ==
        // refuses. For that every NaN is written as one fixed pattern.
        std::vector<std::uint32_t> out;
        for (const float f : values)
            out.push_back(std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f));
        return out;
    };
    auto bits3 = [&bits](Vec3 v) { return bits({v.x, v.y, v.z}); };

    // The rotation is a quaternion and not Euler angles, so that signed zeros and a w of -1 can be
    // given exactly.
    struct Level {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const float nz = -0.0f, inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Level plain{{0, 0, 0}, Quat::Identity(), {1, 1, 1}};
    // Equal to "plain" under ==, though its bits differ, so a check for plain levels made with ==
    // would let it through.
    const Level plainNegativeZeros{{nz, 0, nz}, {nz, nz, 0, 1}, {1, 1, 1}};
    const Level moved{{2, -3, 0}, Quat::Identity(), {1, 1, 1}};
    const Level mirrored{{0, 0, 0}, Quat::Euler(0, 180, 0), {1, 1, 1}};
    const Level scaled{{0, 0, 0}, Quat::Identity(), {2, 1, 1}};
    // Just under the largest float, about 3.4e38: a leaf at x = 1.5 gives 4.5e38, which no longer
    // fits.
    const Level huge{{0, 0, 0}, Quat::Identity(), {3e38f, 1, 1}};  // overflows to infinity
    // A quaternion and its negative are the same rotation, so a w of -1 turns nothing, yet its
    // components differ from the identity's. The scale mirrors y.
    const Level zeroFlip{{0, 0, 0}, {0, 0, nz, -1}, {1, -1, 1}};   // leaves a -0 in (-1, 0, 0)
    // Each chain is listed from the root down to the leaf's parent, with plain levels above, below
    // and between the others.
    const std::vector<std::vector<Level>> chains = {
        {plain},
        {plain, plain},
        {plainNegativeZeros, plain},
        {moved, plain},
        {plain, mirrored, plain},
        {plain, scaled},
        {scaled, plain, plain},
        {plain, huge, plain},  // plain, then an overflow to infinity, then plain again
        {plain, zeroFlip, plain},
    };
    // These values make a skipped level visible. A full step through a plain level computes -0 + 0
    // = 0 and infinity * 0 = NaN, so passing over it without care can leave a -0 or a finite
    // number instead. 1e-40 is below the smallest normal float, about 1.2e-38, and so is
    // subnormal.
    const std::vector<Level> leaves = {
        {{1.5f, -2.25f, 0}, Quat::Identity(), {1, 1, 1}},
        {{nz, 0, nz}, Quat::Identity(), {1, 1, 1}},
        {{1e-40f, -1e-40f, 3}, Quat::Euler(0, 180, 0), {1, 1, 1}},
        {{4, 5, 0}, Quat::Euler(0, 0, 30), {-1, 1, 1}},
        {{4, 5, 0}, {nz, 0, nz, 1}, {1, nz, 1}},
        {{inf, 1, 0}, Quat::Identity(), {1, 1, 1}},
        {{nan, 1, 0}, Quat::Identity(), {1, 1, 1}},
        {{1, 1, 0}, Quat::Identity(), {inf, 1, 1}},
        {{1, 1, 0}, Quat::Identity(), {-1, 1, 1}},
    };
    // The -0 and the z other than 0 bring the signs of zeros and the third column into the sums.
    const Vec3 probe{0.75f, nz, 2};
    Scene& scene = GetScene();
    for (std::size_t c = 0; c < chains.size(); ++c) {
        for (std::size_t l = 0; l < leaves.size(); ++l) {
            SCOPED_TRACE("chain " + std::to_string(c) + ", leaf " + std::to_string(l));
            // Null makes the first level a root, and each later one hangs from the level before
            // it.
            SceneObject* parent = nullptr;
            for (const Level& level : chains[c]) {
                SceneObject& o = scene.CreateObject("level", parent);
                o.GetTransform().SetLocalPosition(level.position);
                o.GetTransform().SetLocalRotation(level.rotation);
                o.GetTransform().SetLocalScale(level.scale);
                parent = &o;
            }
            SceneObject& leaf = scene.CreateObject("leaf", parent);
            leaf.GetTransform().SetLocalPosition(leaves[l].position);
            leaf.GetTransform().SetLocalRotation(leaves[l].rotation);
            leaf.GetTransform().SetLocalScale(leaves[l].scale);
            const Transform& t = leaf.GetTransform();
            const Affine3 m = matrix(t);
            // Uses the parent's matrix and not the leaf's own, so the leaf's rotation and scale
            // take no part: a leaf scaled by infinity can still have a finite position. Every
            // chain has at least one level, so the parent is not null.
            EXPECT_EQ(bits3(t.Position()), bits3(matrix(*t.Parent()).Point(t.LocalPosition())));
            EXPECT_EQ(bits3(t.TransformPoint(probe)), bits3(m.Point(probe)));
            EXPECT_EQ(bits3(t.TransformVector(probe)), bits3(m.Vector(probe)));
            const Quat q = t.Rotation(), qr = rotation(t);
            EXPECT_EQ(bits({q.x, q.y, q.z, q.w}), bits({qr.x, qr.y, qr.z, qr.w}));
            const Affine2& vp = t.ViewPlaneMap();
            // The plane walk is compared and not parts of the matrix, since the two do their sums
            // in a different order and can differ in the last bits.
            const auto pr = plane(t);
            EXPECT_EQ(bits({vp.ex.x, vp.ex.y, vp.ey.x, vp.ey.y, vp.t.x, vp.t.y}),
                      bits({pr[0], pr[1], pr[2], pr[3], pr[4], pr[5]}));
        }
    }
}

// World rotations and view-plane axes are kept across moves; a turn, a scale or a new parent
// anywhere up the chain must renew them. Each change here touches one property only, and the kept
// values are compared bit for bit with a chain built fresh from the same local values.
TEST_F(Transforms, KeptDirectionsFollowTurnsScalesAndParentsButNotMoves) {
    Scene& scene = GetScene();
    auto chain = [&scene](const char* name) {
        std::array<SceneObject*, 3> c{&scene.CreateObject(name), nullptr, nullptr};
        c[1] = &scene.CreateObject("middle", c[0]);
        c[2] = &scene.CreateObject("leaf", c[1]);
        return c;
    };
    // Copies the rotation as a quaternion. Going through Euler angles would round, and the
    // comparison of exact values would fail for that alone.
    auto copyLocals = [](const SceneObject& from, SceneObject& to) {
        to.GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
        to.GetTransform().SetLocalRotation(from.GetTransform().LocalRotation());
        to.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
    };
    // Puts the rotation, the view-plane map, up, the position and one converted point in a single
    // list, so one EXPECT_EQ covers them. Calling it also makes the transform keep these values,
    // which is its first use below.
    auto values = [](const Transform& t) {
        const Quat q = t.Rotation();
        const Affine2& m = t.ViewPlaneMap();
        const Vec3 up = t.Up(), p = t.Position(), own = t.TransformPoint({0.25f, -0.5f, 0.125f});
        return std::vector<float>{q.x,  q.y,  q.z,  q.w, m.ex.x, m.ex.y, m.ey.x, m.ey.y, m.t.x, m.t.y,
                                  up.x, up.y, up.z, p.x, p.y,    p.z,    own.x,  own.y,  own.z};
    };
    // The two parent changes differ in what stays: keeping the locals changes only the link, while
    // keeping the world pose also rewrites the moved object's local values.
    enum class Change { Move, Turn, Scale, NewParentKeepingLocals, NewParentKeepingWorld };
    struct Case {
        const char* what;
        int level;  // 0 root, 1 middle, 2 leaf
        Change change;
    };
    const Case cases[] = {
        {"root moved", 0, Change::Move},
        {"root turned", 0, Change::Turn},
        {"root scaled", 0, Change::Scale},
        {"middle moved", 1, Change::Move},
        {"middle turned", 1, Change::Turn},
        {"middle scaled", 1, Change::Scale},
        {"leaf moved", 2, Change::Move},
        {"leaf turned", 2, Change::Turn},
        {"leaf scaled", 2, Change::Scale},
        {"middle re-parented", 1, Change::NewParentKeepingLocals},
        {"middle moved over", 1, Change::NewParentKeepingWorld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made first: its changes are older than the chain's, as a level's containers' are.
        SceneObject& other = scene.CreateObject("other");
        other.GetTransform().SetLocalPosition({-7, 5, 0});
        other.GetTransform().SetLocalEulerAngles({0, 0, 45});
        other.GetTransform().SetLocalScale({2, 0.5f, 1});
        const auto kept = chain("root");
        kept[1]->GetTransform().SetLocalPosition({0.5f, 1, 0});
        kept[1]->GetTransform().SetLocalEulerAngles({0, 0, 10});
        kept[2]->GetTransform().SetLocalPosition({2, 0, 0});
        kept[2]->GetTransform().SetLocalEulerAngles({0, 180, 0});
        (void)values(kept[2]->GetTransform());  // everything kept now
        Transform& changed = kept[static_cast<std::size_t>(c.level)]->GetTransform();
        switch (c.change) {
            case Change::Move:
                // Kept rotations and axes remain right after a move, but the position and the
                // map's t have to follow it.
                changed.SetLocalPosition(changed.LocalPosition() + Vec3{1.25f, -0.5f, 0});
                break;
            case Change::Turn:
                // Added to the present angle, so the middle goes from 10 to 40 degrees and the
                // root from 0 to 30.
                changed.SetLocalEulerAngles(changed.LocalEulerAngles() + Vec3{0, 0, 30});
                break;
            case Change::Scale:
                changed.SetLocalScale({-1.5f, 2, 1});
                break;
            case Change::NewParentKeepingLocals:
                kept[1]->SetParent(&other, false);
                break;
            case Change::NewParentKeepingWorld:
                kept[1]->SetParent(&other, true);
                break;
        }
        // Built after the change from the locals as they now stand, including those that SetParent
        // worked out when it kept the world pose.
        const auto fresh = chain("fresh");
        for (std::size_t i = 0; i < 3; ++i)
            copyLocals(*kept[i], *fresh[i]);
        // When the middle has moved under "other", the fresh middle needs an equal parent, or its
        // leaf would still hang from the copied root. Passing false leaves the locals just copied
        // untouched.
        if (kept[1]->Parent() == &other) {
            SceneObject& freshOther = scene.CreateObject("freshOther");
            copyLocals(other, freshOther);
            fresh[1]->SetParent(&freshOther, false);
        }
        EXPECT_EQ(values(kept[2]->GetTransform()), values(fresh[2]->GetTransform()));
    }
}

TEST_F(Transforms, SetRightPicksYawForLeftwardDirections) {
    SceneObject& o = GetScene().CreateObject("o");
    // A half turn about y or about z would both point right to the left. The one about y is
    // chosen, which keeps up pointing up, so z reads 0.
    o.GetTransform().SetRight({-1, 0, 0});
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(o.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    o.GetTransform().SetRight({0, 1, 0});
    ExpectNear(o.GetTransform().Right(), {0, 1, 0});
    // Left and up at once: whichever angles are picked, Right must give the unit vector, about
    // (-0.71, 0.71, 0).
    o.GetTransform().SetRight({-1, 1, 0});
    ExpectNear(o.GetTransform().Right(), Vec3{-1, 1, 0}.Normalized());
}

TEST_F(Transforms, DeactivatingAParentHidesChildrenAndFinds) {
    SceneObject& p = GetScene().CreateObject("p");
    SceneObject& c = GetScene().CreateObject("c", &p);
    p.SetActive(false);
    // The child's own flag is not touched by its parent. Being active in the hierarchy needs both,
    // and Find passes over the child when it is not.
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_EQ(GetScene().Find("c"), nullptr);
}

TEST(RandomSource, RangesAndDeterminism) {
    // Two sources with one seed stay equal only while they make the same calls. So b repeats every
    // draw of a in the loop, even where its result is ignored, or the next integers compared would
    // differ.
    Random a(42), b(42);
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        const int n = a.Range(0, 3);
        EXPECT_EQ(n, b.Range(0, 3));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the integer maximum is excluded";
        const float f = a.Range(2.0f, 4.0f);
        (void)b.Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        // The float maximum may be returned, unlike the integer one above.
        ASSERT_LE(f, 4.0f);
        const int k = a.RangeInclusive(2, 4);
        (void)b.RangeInclusive(2, 4);
        sawMax |= k == 4;
    }
    EXPECT_TRUE(sawMax) << "RangeInclusive reaches its maximum";
    // An empty integer range gives its lower bound, although the maximum is otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(DampedSmoothing, ApproachesWithoutOvershootAndSnapsOnArrival) {
    // v is the speed, which SmoothDamp updates and reads again on the next call, so it must start
    // at 0 and be passed on unchanged between steps.
    float v = 0.0f, x = 0.0f;
    // 600 steps of 1/60 s make 10 s, a hundred times the smoothing time of 0.1 s.
    for (int i = 0; i < 600; ++i) {
        x = SmoothDamp(x, 10.0f, v, 0.1f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // Only 0.01 short of the target at a speed of 50, where one step at that speed would cover 50
    // / 60 = 0.83. The result must be the target exactly, and the speed is set to 0 so that the
    // next call does not carry it past.
    float fast = 50.0f;
    EXPECT_EQ(SmoothDamp(9.99f, 10.0f, fast, 0.1f, 1.0f / 60.0f), 10.0f)
        << "a step past the target lands on it";
    EXPECT_EQ(fast, 0.0f);
    float v2 = 0.0f;
    // The last argument caps the speed at 2 per second, which is 2 / 60 = 0.033 for one step. The
    // check leaves half as much again, 0.05.
    const float limited = SmoothDamp(0.0f, 100.0f, v2, 0.5f, 1.0f / 60.0f, 2.0f);
    EXPECT_LE(limited, 2.0f / 60.0f * 1.5f) << "the speed limit bounds one step";
}

}  // namespace
}  // namespace platform::testing
