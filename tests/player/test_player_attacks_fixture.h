/*
 * Sets up a level in which a test can use the hero's sword and darts and then read back what they
 * struck. The constructor hands LevelRun a callback that runs Dress and then the test's own
 * `more`, so `more` has to be assigned before StartRun loads the level. StartRun then steps to the
 * moment of play, after which Target adds boxes whose HitProbe keeps the hits and Flying collects
 * the darts. Layer names join the parts: the floor and walls are "Ground", targets are "Enemies",
 * and the masks of the hero, sword and darts are built from the same names.
 */
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/simple_projectile.h"
#include "game/interfaces.h"
#include "game/level_fixture.h"
#include "platform/anim/animator_component.h"
#include "platform/anim/controller_library.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/controller_2d.h"
#include "player/melee_attack.h"
#include "player/player.h"
#include "player/range_attack.h"

namespace attack_testing {

/// Something that can be hurt and writes down every hit it takes.
class HitProbe final : public platform::Behaviour, public ICanTakeDamage {
public:
    // The hit point is left out, so a test can compare the amount, the push and the source.
    // `instigator` is a plain borrowed pointer; do not follow it once that object may be gone.
    struct Hit {
        int damage;
        platform::Vec2 force;
        platform::SceneObject* instigator;
    };
    // In call order; the probe doesn't merge repeats or clear the list.
    std::vector<Hit> hits;
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 /*hitPoint*/) override {
        hits.push_back({damage, force, instigator});
    }
};

/// Marks the hero's darts, so a test can find those in flight.
class DartMarker final : public platform::Behaviour {};

/// The level scene of the game-flow tests with a floor, the hero as its template makes it (box,
/// collision controller, kinematic body, the hero's animation controller, sword and darts with
/// their points) and both attacks allowed. The run starts 2 s after the load.
class AttackLevel : public game_testing::LevelRun {
protected:
    // Width and height in units. Dress lifts the box by half its height, so the hero's origin lies
    // at his feet.
    static constexpr platform::Vec2 kHeroSize{0.6f, 1.2f};

    // Runs after Dress, so it can rely on the floor and on the hero's components. Left empty, it
    // is skipped.
    std::function<void(platform::Scene&)> more;
    // Both templates are made before the constructor body runs, which works because their layer
    // masks are looked up later, when a dart is built.
    platform::TemplateRef dart = Dart("Dart", false);
    platform::TemplateRef powerDart = Dart("PowerDart", true);

    AttackLevel() {
        startPoint = {0.0f, 0.0f, 0.0f};
        // Without the variable, the controllers are looked for in "content", relative to the
        // working directory.
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        engine.SetService(
            std::make_unique<platform::AnimControllerLibrary>(dir ? dir : "content", &engine.GetLog()));
        // The callback captures `this`, so the fixture must outlive every load that calls it.
        extra = [this](platform::Scene& scene) {
            Dress(scene);
            if (more) more(scene);
        };
    }

    [[nodiscard]] int Layer(const char* name) { return engine.GetLayers().NameToLayer(name); }
    [[nodiscard]] platform::LayerMask Mask(std::initializer_list<std::string> names) {
        return engine.GetLayers().GetMask(std::vector<std::string>(names));
    }
    // Dereferences without a check, as do the three accessors below, so call them after the level
    // has loaded.
    [[nodiscard]] Player& Hero() const { return *Manager().Player(); }
    [[nodiscard]] MeleeAttack& Sword() const { return *Hero().GetComponent<MeleeAttack>(); }
    [[nodiscard]] RangeAttack& Darts() const { return *Hero().GetComponent<RangeAttack>(); }
    [[nodiscard]] platform::AnimatorComponent& Anim() const { return *Hero().anim; }

    // A failed ASSERT here leaves this helper but not the calling test, which goes on unless it
    // checks for fatal failures itself.
    void StartRun() {
        LoadLevel();
        // The extra 0.1 s carries the clock past the 2 s start delay, so the checks below don't
        // sit on its edge.
        StepSeconds(2.1f);
        ASSERT_EQ(Manager().State, GameState::Playing);
        ASSERT_TRUE(Hero().isPlaying);
        ASSERT_TRUE(Hero().isGrounded());
    }

    /// A solid box on the "Ground" layer covering `min`-`max`.
    void Wall(platform::Scene& scene, platform::Vec2 min, platform::Vec2 max) {
        platform::SceneObject& o = scene.CreateObject("Wall");
        o.SetLayer(Layer("Ground"));
        // The position is the box's centre: corners (1, 0) and (2, 3) give centre (1.5, 1.5) and
        // size (1, 3).
        o.GetTransform().SetPosition({(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = max - min;
    }

    /// A damageable box on the "Enemies" layer centred at `at`.
    HitProbe& Target(platform::Vec2 at, const char* name = "Target", platform::Vec2 size = {0.5f, 1.0f}) {
        platform::SceneObject& o = GetScene().CreateObject(name);
        o.SetLayer(Layer("Enemies"));
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = size;
        // The scene object owns the probe; the reference is good for as long as that object
        // exists.
        return o.AddComponent<HitProbe>();
    }

    /// The hero's darts in flight, in the order they were released.
    [[nodiscard]] std::vector<SimpleProjectile*> Flying() {
        std::vector<SimpleProjectile*> out;
        // Nothing is sorted here: the order is the one FindObjectsOfType returns. Each marker
        // shares its object with a SimpleProjectile, since the dart template adds both.
        for (DartMarker* m : GetScene().FindObjectsOfType<DartMarker>())
            out.push_back(m->GetComponent<SimpleProjectile>());
        return out;
    }

private:
    platform::TemplateRef Dart(std::string name, bool power) {
        // `name` and `power` are copied into the builder because it runs after this call has
        // returned.
        return std::make_shared<platform::Template>(name, [this, name, power](platform::SceneObject& root) {
            root.SetName(name);
            auto& p = root.AddComponent<SimpleProjectile>();
            p.LayerCollision = Mask({"Enemies", "Ground"});
            p.timeToLive = power ? 3.0f : 2.0f;
            root.AddComponent<DartMarker>();
        });
    }

    // Expects the scene to hold objects named "GameManager" and "Player" with their components
    // already on them.
    void Dress(platform::Scene& scene) {
        GameManager& manager = *scene.Find("GameManager")->GetComponent<GameManager>();
        manager.groundLayer = Mask({"Ground"});
        manager.enemyLayer = Mask({"Enemies"});
        platform::SceneObject& floor = scene.CreateObject("Floor");
        floor.SetLayer(Layer("Ground"));
        // A box 1 high centred at -0.5 puts the floor's top at y 0, the height of `startPoint`; it
        // reaches from x -30 to 30.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<platform::BoxCollider>().size = {60.0f, 1.0f};

        platform::SceneObject& o = *scene.Find("Player");
        o.SetLayer(Layer("Player"));
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = kHeroSize;
        box.offset = {0.0f, kHeroSize.y / 2.0f};
        o.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        o.AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
        auto* library = engine.Service<platform::AnimControllerLibrary>();
        o.AddComponent<platform::AnimatorComponent>().controller = library->Get("hero");
        Player& hero = *o.GetComponent<Player>();
        hero.allowMeleeAttack = true;
        hero.allowRangeAttack = true;
        hero.allowSlideWall = true;
        hero.wallLayer = Mask({"Ground"});
        // Children of the hero, so they move with him. Both heights, 0.95 and 0.25, lie within his
        // 1.2 unit body.
        platform::SceneObject& up = scene.CreateObject("checkWallUp", &o);
        up.GetTransform().SetLocalPosition({0.0f, 0.95f, 0.0f});
        platform::SceneObject& down = scene.CreateObject("checkWallDown", &o);
        down.GetTransform().SetLocalPosition({0.0f, 0.25f, 0.0f});
        hero.checkWallUp = &up;
        hero.checkWallDown = &down;

        platform::SceneObject& meleePoint = scene.CreateObject("MeleePoint", &o);
        // Half the hero's width is 0.3, so this point is 0.3 in front of his body's edge and the
        // fire point below is 0.15 in front.
        meleePoint.GetTransform().SetLocalPosition({0.6f, 0.6f, 0.0f});
        platform::SceneObject& firePoint = scene.CreateObject("FirePoint", &o);
        firePoint.GetTransform().SetLocalPosition({0.45f, 0.7f, 0.0f});
        auto& sword = o.AddComponent<MeleeAttack>();
        sword.MeleePoint = &meleePoint;
        // Without "Ground" here, unlike the darts' mask, which names both layers.
        sword.CollisionMask = Mask({"Enemies"});
        sword.areaSize = 0.7f;
        auto& darts = o.AddComponent<RangeAttack>();
        darts.FirePoint = &firePoint;
        darts.Projectile = dart;
        darts.ProjectilePower = powerDart;
    }
};

}  // namespace attack_testing
