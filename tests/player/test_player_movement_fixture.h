#pragma once

#include <string>
#include <vector>

#include "camera/camera_follow.h"
#include "game/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace hero_testing {

/// A small level built in code with the real physics: solid boxes on the "Ground" layer, the
/// hero as its template builds it (box collider, collision controller, wall probes, centre point)
/// and the follow camera that holds the level rectangle.
class HeroLevel : public game_testing::GameFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    /// The hero's box, world units.
    static constexpr platform::Vec2 kHeroSize{0.6f, 1.2f};

    [[nodiscard]] int Layer(const char* name) { return engine.GetLayers().NameToLayer(name); }

    /// A solid box covering `min`-`max`.
    platform::SceneObject& Solid(platform::Vec2 min, platform::Vec2 max, const char* layer = "Ground") {
        platform::SceneObject& o = GetScene().CreateObject("Solid");
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition({(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, 0.0f});
        o.AddComponent<platform::BoxCollider>().SetSize(max - min);
        return o;
    }

    /// The hero with its feet at `feet`, facing right, playing.
    Player& MakeHero(platform::Vec2 feet) {
        platform::Scene& scene = GetScene();
        scene.BeginBatch();
        platform::SceneObject& o = scene.CreateObject("Hero");
        o.SetTag("Player");
        o.SetLayer(Layer("Player"));
        // As the template builds it: the pivot at the feet, the box above it.
        o.GetTransform().SetPosition({feet.x, feet.y, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = kHeroSize;
        box.offset = {0.0f, kHeroSize.y / 2.0f};
        auto& controller = o.AddComponent<Controller2D>();
        controller.collisionMask = engine.GetLayers().GetMask({"Ground", "Platform"});
        auto& hero = o.AddComponent<Player>();
        hero.wallLayer = engine.GetLayers().GetMask({"Ground"});
        hero.allowSlideWall = true;
        hero.isPlaying = true;
        hero.checkWallUp = &Child(o, "checkWallUp", {0.0f, 0.95f});
        hero.checkWallDown = &Child(o, "checkWallDown", {0.0f, 0.25f});
        hero.centerPoint = &Child(o, "centerPoint", {0.0f, 0.6f});
        scene.EndBatch();
        return hero;
    }

    /// The level camera with its level rectangle.
    CameraFollow& MakeCamera(platform::Vec2 min = {-100.0f, -100.0f}, platform::Vec2 max = {100.0f, 100.0f}) {
        platform::Scene& scene = GetScene();
        scene.BeginBatch();
        platform::SceneObject& o = scene.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.AddComponent<platform::Camera>().orthographicSize = 3.0f;
        auto& follow = o.AddComponent<CameraFollow>();
        follow.limitLeft = min.x;
        follow.limitDown = min.y;
        follow.limitRight = max.x;
        follow.limitUp = max.y;
        scene.EndBatch();
        return follow;
    }

    /// A flat floor from x -50 to 50 with its top at y 0.
    void Floor() { Solid({-50.0f, -1.0f}, {50.0f, 0.0f}); }

    [[nodiscard]] static platform::Rect Body(const Player& hero) {
        return hero.GetComponent<platform::BoxCollider>()->Bounds();
    }
    [[nodiscard]] static float Feet(const Player& hero) { return Body(hero).min.y; }

    /// Ticks until `done` holds or `maxTicks` pass; returns the ticks run.
    template <class F>
    int StepUntil(F done, int maxTicks) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) return i;
            Step();
        }
        return maxTicks;
    }

private:
    platform::SceneObject& Child(platform::SceneObject& parent, const char* name, platform::Vec2 local) {
        platform::SceneObject& c = GetScene().CreateObject(name, &parent);
        c.GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
        return c;
    }
};

}  // namespace hero_testing
