#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/interfaces.h"
#include "game/level_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace health_testing {

/// Something that can be hurt and writes down every hit it takes.
class DamageProbe final : public platform::Behaviour, public ICanTakeDamage {
public:
    struct Hit {
        int damage;
        platform::SceneObject* instigator;
        platform::Vec3 point;
    };
    std::vector<Hit> hits;

    void TakeDamage(int damage, platform::Vec2 /*force*/, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override {
        hits.push_back({damage, instigator, hitPoint});
    }
};

/// Marks the copies of an effect template.
class EffectMarker final : public platform::Behaviour {};

/// The level scene of the game-flow tests, with a floor on the "Ground" layer below the start
/// point and the hero as its template makes it: feet at its position, box, collision controller,
/// kinematic body (so that static zones report contacts), sprite, hurt and respawn effects and
/// sounds. The run starts when the start screen hands over, 2 s after the load.
class HealthLevel : public game_testing::LevelRun {
protected:
    static constexpr platform::Vec2 kHeroSize{0.6f, 1.2f};

    /// More objects for the scene, made during its build.
    std::function<void(platform::Scene&)> more;
    platform::TemplateRef hurtEffect = Effect("HurtFX");
    platform::TemplateRef respawnEffect = Effect("RespawnFX");

    HealthLevel() {
        startPoint = {0.0f, 0.0f, 0.0f};
        extra = [this](platform::Scene& scene) {
            DressScene(scene);
            if (more) more(scene);
        };
    }

    [[nodiscard]] int Layer(const char* name) { return engine.GetLayers().NameToLayer(name); }
    [[nodiscard]] Player& Hero() const { return *Manager().Player(); }
    [[nodiscard]] platform::Color HeroColor() const { return Hero().imageCharacterSprite->color; }

    /// Loads the level and runs until the run is on.
    void StartRun() {
        LoadLevel();
        StepSeconds(2.1f);
        ASSERT_EQ(Manager().State, GameState::Playing);
        ASSERT_TRUE(Hero().isPlaying);
    }

    /// A solid box on the "Ground" layer covering `min`-`max`.
    platform::SceneObject& Solid(platform::Scene& scene, platform::Vec2 min, platform::Vec2 max) {
        platform::SceneObject& o = scene.CreateObject("Solid");
        o.SetLayer(Layer("Ground"));
        o.GetTransform().SetPosition({(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = max - min;
        return o;
    }

    /// A trigger zone of `size` centred at `at`.
    platform::SceneObject& Zone(platform::Scene& scene, const char* name, platform::Vec2 at,
                                platform::Vec2 size = {1.0f, 1.0f}) {
        platform::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }

    /// Something damageable on `layer` at `at`.
    DamageProbe& Attacker(platform::Vec2 at, const char* layer = "Enemies") {
        platform::SceneObject& o = GetScene().CreateObject("Attacker");
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        return o.AddComponent<DamageProbe>();
    }

    /// Puts the hero's feet at `feet` (the controller then moves it from there).
    void PlaceHero(platform::Vec2 feet) { Hero().GetTransform().SetPosition({feet.x, feet.y, 0.0f}); }

    /// The live copies of an effect template, in creation order.
    [[nodiscard]] std::vector<platform::SceneObject*> Copies(const char* name) {
        std::vector<platform::SceneObject*> out;
        for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>())
            if (m->Object().Name().find(name) != std::string::npos) out.push_back(&m->Object());
        return out;
    }

    /// Ticks for `seconds` and counts how often the hero's sprite turns to the blink tint.
    int CountBlinks(float seconds) {
        int blinks = 0;
        bool tinted = HeroColor() == Hero().godBlinkColor;
        const int ticks = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < ticks; ++i) {
            Step();
            const bool now = HeroColor() == Hero().godBlinkColor;
            if (now && !tinted) ++blinks;
            tinted = now;
        }
        return blinks;
    }

private:
    static platform::TemplateRef Effect(std::string name) {
        return std::make_shared<platform::Template>(name, [name](platform::SceneObject& root) {
            root.SetName(name);
            root.AddComponent<EffectMarker>();
        });
    }

    void DressScene(platform::Scene& scene) {
        // Hooks wait for the end of the build, so the manager has not registered itself yet.
        scene.Find("GameManager")->GetComponent<GameManager>()->groundLayer =
            engine.GetLayers().GetMask({"Ground"});
        Solid(scene, {-20.0f, -1.0f}, {20.0f, 0.0f});

        platform::SceneObject& o = *scene.Find("Player");
        o.SetLayer(Layer("Player"));
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = kHeroSize;
        box.offset = {0.0f, kHeroSize.y / 2.0f};
        o.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        o.AddComponent<Controller2D>().collisionMask = engine.GetLayers().GetMask({"Ground"});
        auto& sprite = o.AddComponent<platform::SpriteRenderer>();
        Player& hero = *o.GetComponent<Player>();
        hero.imageCharacterSprite = &sprite;
        hero.HurtEffect = hurtEffect;
        hero.respawnFX = respawnEffect;
        hero.hurtSound = {platform::MakeAudioClip("hurt", 0.2f)};
        hero.deadSound = {platform::MakeAudioClip("death", 0.5f)};
        hero.respawnSound = platform::MakeAudioClip("respawn", 0.5f);
        hero.maxHealth = 3;
    }
};

}  // namespace health_testing
