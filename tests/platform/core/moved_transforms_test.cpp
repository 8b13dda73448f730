/*
 * Checks the scene's list of changed transforms, which a caller switches on and then drains. Tests
 * change transforms, call `Take`, and compare the result with the exact pointers expected, in
 * order. Taking empties the list, so each call reports only what changed since the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class MovedTransforms : public EngineFixture {
protected:
    // The scene fills a vector supplied by the caller; a fresh one each time keeps earlier results
    // out of the comparison.
    std::vector<Transform*> Take() {
        std::vector<Transform*> out;
        GetScene().TakeMovedTransforms(out);
        return out;
    }
};

TEST_F(MovedTransforms, ListsNothingUntilTrackingIsOn) {
    SceneObject& a = GetScene().CreateObject("a");
    a.GetTransform().SetPosition({1, 2, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(MovedTransforms, ListsEachChangedTransformOnceUntilTaken) {
    GetScene().TrackMovedTransforms(true);
    SceneObject& a = GetScene().CreateObject("a");
    SceneObject& b = GetScene().CreateObject("b");
    SceneObject& child = GetScene().CreateObject("child", &a);
    (void)Take();  // creating the child under a parent counts as a change

    a.GetTransform().SetPosition({1, 0, 0});
    b.GetTransform().SetLocalScale({2, 2, 2});
    a.GetTransform().SetEulerAngles({0, 180, 0});
    b.SetLayer(3);
    // `a` changed twice but appears once, at the place of its first change. The layer change on
    // `b` adds nothing.
    EXPECT_EQ(Take(), (std::vector<Transform*>{&a.GetTransform(), &b.GetTransform()}));
    EXPECT_TRUE(Take().empty());

    // Only the changed transform is listed; its child moved with it.
    a.GetTransform().Translate({0, 1, 0});
    EXPECT_EQ(Take(), (std::vector<Transform*>{&a.GetTransform()}));
    child.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(Take(), (std::vector<Transform*>{&child.GetTransform()}));
}

TEST_F(MovedTransforms, LeavesOutDestroyedObjectsBeforeAndAfterTheirMemoryGoes) {
    GetScene().TrackMovedTransforms(true);
    SceneObject& keep = GetScene().CreateObject("keep");
    SceneObject& gone = GetScene().CreateObject("gone");
    gone.GetTransform().SetPosition({1, 0, 0});
    keep.GetTransform().SetPosition({2, 0, 0});
    GetScene().Destroy(gone);
    // `gone` changed first and its memory is still held, so it must be filtered out by its
    // destroyed state.
    EXPECT_EQ(Take(), (std::vector<Transform*>{&keep.GetTransform()}));

    SceneObject& later = GetScene().CreateObject("later");
    later.GetTransform().SetPosition({1, 0, 0});
    GetScene().Destroy(later);
    Step();  // frees `later`; the journal must not keep its address
    keep.GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(Take(), (std::vector<Transform*>{&keep.GetTransform()}));
}

}  // namespace
}  // namespace platform::testing
