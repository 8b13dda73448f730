#pragma once

#include <vector>

#include "level/platform_controller_new.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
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

    [[nodiscard]] static platform::Vec3 At(const platform::Behaviour& b) {
        return b.GetTransform().Position();
    }
    [[nodiscard]] static float Top(const platform::Behaviour& b) {
        return b.GetComponent<platform::BoxCollider>()->Bounds().max.y;
    }
};

}  // namespace level_testing
