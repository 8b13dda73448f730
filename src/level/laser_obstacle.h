#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace platform {
class LineRenderer;
}
class Player;

/// A laser beam drawn with a line renderer: straight from `startPoint` to `endPoint`, ending at
/// whatever it meets, or bouncing off `reflectLayer` surfaces up to `numberReflect` times. It hurts
/// the hero every frame the beam touches it (the hero's own blinking spares it between hits).
class LaserObstacle final : public platform::Behaviour {
public:
    enum class Type { Normal = 0, Reflect = 1 };

    Type type = Type::Normal;
    /// World units of beam a bouncing laser has.
    float laserLength = 30.0f;
    int numberReflect = 3;
    /// Shown where the beam ends or bounces.
    platform::TemplateRef laserContactFX;
    platform::Ref<platform::SceneObject> startPoint;
    platform::Ref<platform::SceneObject> endPoint;
    platform::LayerMask reflectLayer;
    int damage = 100;
    platform::AudioClipRef soundKillPlayer;
    float lineWidth = 0.2f;
    int lineCorner = 90;
    platform::Ref<platform::LineRenderer> lineRen;
    std::vector<platform::Ref<platform::SceneObject>> contactFXList;

    static void Describe(platform::TypeInfo<LaserObstacle>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Straight();
    void Bouncing();
    /// The nearest solid collider on `mask` along the ray: zones and pickups (triggers), the hero's
    /// own magnet area among them, neither stop nor take the beam.
    [[nodiscard]] platform::RaycastHit FirstSolid(platform::Vec2 origin, platform::Vec2 direction,
                                                  float distance, platform::LayerMask mask);
    void HurtIfHero(const platform::RaycastHit& hit);
    void PlaceContact(std::size_t index, platform::Vec2 at);
    void HideContact(std::size_t index);

    platform::Ref<Player> m_hero;
    std::vector<platform::RaycastHit> m_hits;
};
