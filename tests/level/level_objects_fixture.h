#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/platform_controller_new.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/test_player_movement_fixture.h"

namespace level_testing {

/// The hero's small code-built level (real physics, the hero as its template builds it) plus
/// moving platforms and traps placed in code.
class LevelObjects : public hero_testing::HeroLevel {
protected:
    /// A platform box of `size` centred at `center` on the "Platform" layer, carrying the hero's
    /// layer, travelling `path` (relative to `center`), not yet started.
    PlatformControllerNEW& MovingPlatform(platform::Vec2 center, std::vector<platform::Vec3> path,
                                          platform::Vec2 size = {3.0f, 0.5f}) {
        platform::Scene& scene = GetScene();
        scene.BeginBatch();
        platform::SceneObject& o = scene.CreateObject("Platform");
        o.SetLayer(Layer("Platform"));
        o.GetTransform().SetPosition({center.x, center.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = size;
        auto& p = o.AddComponent<PlatformControllerNEW>();
        p.passengerMask = engine.GetLayers().GetMask({"Player"});
        p.localWaypoints = std::move(path);
        scene.EndBatch();
        return p;
    }

    /// The hero as traps meet it: a kinematic body (so trigger zones report it) and 100 health, so
    /// damage shows as numbers rather than a death.
    Player& TrapHero(platform::Vec2 feet) {
        Player& hero = MakeHero(feet);
        hero.Object().AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        hero.maxHealth = 100;
        hero.rateGetDmg = 0.01f;
        return hero;
    }

    /// A box of `size` centred at `center` with a behaviour T; `trigger` makes it a zone (on the
    /// "Default" layer, which the hero's rays ignore), else a solid on "Ground".
    template <class T>
    T& Thing(platform::Vec2 center, platform::Vec2 size, bool trigger) {
        const char* layer = trigger ? "Default" : "Ground";
        platform::Scene& scene = GetScene();
        scene.BeginBatch();
        platform::SceneObject& o = scene.CreateObject("Thing");
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition({center.x, center.y, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        T& t = o.AddComponent<T>();
        scene.EndBatch();
        return t;
    }

    /// A template built in code: an empty object with `build` run on it.
    static platform::TemplateRef CodeTemplate(const std::string& name, platform::Template::Builder build) {
        return std::make_shared<platform::Template>(name, std::move(build));
    }

    [[nodiscard]] static platform::Vec3 At(const platform::Behaviour& b) {
        return b.GetTransform().Position();
    }
    [[nodiscard]] static float Top(const platform::Behaviour& b) {
        return b.GetComponent<platform::BoxCollider>()->Bounds().max.y;
    }
};

}  // namespace level_testing
