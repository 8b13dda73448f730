#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "game/level_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/register.h"

namespace enemy_testing {

/// Marks the copies of an effect template.
class EffectMarker final : public platform::Behaviour {};

/// Something that can be hurt and writes down every hit it takes.
class DamageProbe final : public platform::Behaviour, public ICanTakeDamage {
public:
    struct Hit {
        int damage;
        platform::SceneObject* instigator;
        platform::Vec3 point;
        std::int64_t tick;
    };
    std::vector<Hit> hits;
    void TakeDamage(int damage, platform::Vec2 /*force*/, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override {
        hits.push_back({damage, instigator, hitPoint, Time().FrameCount()});
    }
};

/// The "HealthBar" resource as the game ships it, reduced to what the bar needs: a background and
/// a fill, both sprites with their own colours.
inline constexpr const char* kHealthBar = R"({
  "name": "HealthBar",
  "components": [{"type": "HealthBarEnemyNew", "healthBar": "Fill", "backgroundImage": "Back", "barImage": "Fill"}],
  "children": [
    {"name": "Back", "components": [{"type": "SpriteRenderer", "color": [0, 0, 0, 0.8]}]},
    {"name": "Fill", "components": [{"type": "SpriteRenderer", "color": [1, 0.2, 0.2, 1]}]}
  ]
})";

/// The level scene of the game-flow tests (game manager, sound service, hero), playing, with a
/// floor on "Ground" and enemies made in code on the real physics.
class EnemyScene : public game_testing::LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        if (!engine.Types().Find("SpriteRenderer")) platform::RegisterRenderTypes(engine.Types());
        const std::map<std::string, std::string> files = {{"templates/HealthBar.json", kHealthBar}};
        engine.SetService(std::make_unique<platform::Resources>(
            engine, "content", [files](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            }));
        LoadLevel();
        Step();
        Manager().groundLayer = Mask({"Ground"});
        Manager().StartGame();
        Step();
    }

    [[nodiscard]] int Layer(const char* name) { return engine.GetLayers().NameToLayer(name); }
    [[nodiscard]] platform::LayerMask Mask(std::initializer_list<std::string> names) {
        return engine.GetLayers().GetMask(std::vector<std::string>(names));
    }

    static platform::TemplateRef Effect(std::string name) {
        return std::make_shared<platform::Template>(name, [name](platform::SceneObject& root) {
            root.SetName(name);
            root.AddComponent<EffectMarker>();
        });
    }
    /// Live, active copies of an effect.
    [[nodiscard]] int CopiesOf(const std::string& name) {
        int n = 0;
        for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>())
            n += m->Object().Name() == name ? 1 : 0;
        return n;
    }

    /// A box of `size` centred at `at` on `layer`.
    platform::SceneObject& Box(const char* name, platform::Vec2 at, platform::Vec2 size, const char* layer) {
        platform::SceneObject& o = GetScene().CreateObject(name);
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().SetSize(size);
        return o;
    }

    /// An enemy of class T (an `Enemy`) at `at` on "Enemies", 0.8 x 1.2, tuned before its first
    /// frame; one tick runs its start-up.
    template <class T = Enemy>
    T& MakeEnemy(platform::Vec2 at = {6.0f, 2.0f}, const std::function<void(T&)>& tune = {}) {
        platform::SceneObject& o = Box("Enemy", at, {0.8f, 1.2f}, "Enemies");
        T& enemy = o.AddComponent<T>();
        if (tune) tune(enemy);
        Step();
        return enemy;
    }

    platform::SceneObject& Hero() { return Manager().Player()->Object(); }
    void PlaceHero(platform::Vec2 at) { Hero().GetTransform().SetPosition({at.x, at.y, 0.0f}); }
};

}  // namespace enemy_testing
