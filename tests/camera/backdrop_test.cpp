// The shipped backdrops, loaded from the content folder behind a moving camera: every layer follows
// its share of the camera, and wherever a level takes the view, the layers still fill it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "camera/follow_player_offset.h"
#include "game/engine_setup.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

// Where levelkit puts a backdrop: over the hero's start, at the camera's opening height.
constexpr float kOpeningHeight = 6.0f;
// The widest view a level shows: a zoom zone's half-height of 4 on a 16:9 screen.
constexpr float kHalfHeight = 4.0f;
constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;

class Backdrop : public platform::testing::EngineFixture {
protected:
    platform::Resources* resources = nullptr;
    platform::SceneObject* camera = nullptr;

    void SetUp() override {
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        ASSERT_TRUE(dir && *dir) << "the test runs with DARTBLADE_CONTENT_DIR set to the content folder";
        RegisterAllTypes(engine.Types());
        InstallContentLibraries(engine, dir);
        resources = &engine.SetService(std::make_unique<platform::Resources>(engine, dir));
        camera = &GetScene().CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<platform::Camera>();
    }

    platform::SceneObject& Open(const std::string& name, float startX) {
        camera->GetTransform().SetPosition({startX, kOpeningHeight, -10.0f});
        const platform::TemplateRef t = resources->LoadTemplate(name);
        EXPECT_TRUE(t) << name;
        platform::SceneObject& root = *GetScene().Instantiate(*t, {startX, kOpeningHeight, 0.0f});
        Step();
        return root;
    }
};

struct Layer {
    std::string name;
    float speed = 0.0f;
    platform::Rect bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};  // the union of its copies
    std::vector<platform::Rect> copies;
};

std::vector<Layer> Layers(const platform::SceneObject& root) {
    std::vector<Layer> out;
    for (platform::SceneObject* child : root.Children()) {
        Layer layer;
        layer.name = child->Name();
        if (const FollowPlayerOffset* follow = child->GetComponent<FollowPlayerOffset>())
            layer.speed = follow->speed;
        for (const platform::SpriteRenderer* sprite :
             child->GetComponentsInChildren<platform::SpriteRenderer>()) {
            EXPECT_EQ(sprite->sortingLayerName, "Background")
                << layer.name << " must be drawn behind the map";
            const platform::Rect r = sprite->Bounds();
            layer.copies.push_back(r);
            layer.bounds.min = {std::min(layer.bounds.min.x, r.min.x), std::min(layer.bounds.min.y, r.min.y)};
            layer.bounds.max = {std::max(layer.bounds.max.x, r.max.x), std::max(layer.bounds.max.y, r.max.y)};
        }
        out.push_back(std::move(layer));
    }
    return out;
}

// Whether the copies, side by side, leave no gap over [x0, x1].
bool CoversAcross(std::vector<platform::Rect> copies, float x0, float x1) {
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.min.x < b.min.x; });
    float reached = x0;
    for (const platform::Rect& r : copies) {
        if (r.min.x > reached + 1e-3f) break;
        reached = std::max(reached, r.max.x);
    }
    return reached >= x1;
}

class EveryBackdrop : public Backdrop, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryBackdrop, ItsLayersFollowTheirShareOfTheCameraAndAlwaysFillTheView) {
    const float startX = 4.0f;
    platform::SceneObject& root = Open(GetParam(), startX);
    const std::vector<Layer> opening = Layers(root);
    ASSERT_GE(opening.size(), 2u) << "a far layer and at least one nearer";
    for (std::size_t i = 0; i < opening.size(); ++i) {
        EXPECT_GT(opening[i].speed, 0.0f) << opening[i].name << " has no FollowPlayerOffset";
        EXPECT_LE(opening[i].speed, 100.0f) << opening[i].name;
        // Farther layers come first and keep closer to the camera.
        if (i > 0) {
            EXPECT_LT(opening[i].speed, opening[i - 1].speed) << opening[i].name;
        }
    }

    // Across and up a level of 250 by 24 tiles, from the camera's lowest height to its highest.
    const struct {
        float x, y;
    } views[] = {{5.3f, 3.0f},    {40.0f, 6.0f},   {120.0f, 3.0f},
                 {120.0f, 20.0f}, {250.0f, 12.0f}, {250.0f, 3.0f}};
    for (const auto& view : views) {
        camera->GetTransform().SetPosition({view.x, view.y, -10.0f});
        Step();
        const std::vector<Layer> now = Layers(root);
        for (std::size_t i = 0; i < now.size(); ++i) {
            const Layer& layer = now[i];
            SCOPED_TRACE(layer.name + " with the view at (" + std::to_string(view.x) + ", " +
                         std::to_string(view.y) + ")");
            const float moved = view.x - startX;
            EXPECT_NEAR(layer.bounds.min.x - opening[i].bounds.min.x, moved * layer.speed / 100.0f, 1e-2f);
            EXPECT_TRUE(CoversAcross(layer.copies, view.x - kHalfWidth, view.x + kHalfWidth))
                << "a gap opens between the copies, or they run out";
            // Each layer is solid down to its lower edge, which never comes into view; the farthest one
            // also fills the view to the top.
            EXPECT_LT(layer.bounds.min.y, view.y - kHalfHeight) << "its lower edge shows";
            if (i == 0) {
                EXPECT_GT(layer.bounds.max.y, view.y + kHalfHeight) << "its upper edge shows";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryBackdrop, ::testing::Values("Background/Forest", "Background/Cave"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(name.find('/') + 1);
                         });

}  // namespace
