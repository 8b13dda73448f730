/*
 * Supplies the behaviours, resource handles and in-memory engine that the content tests share. A
 * test puts JSON text into the fixture's file map; platform::Resources reads it through callbacks,
 * and values reach the behaviours through the fields they list in Describe. Names of sprites,
 * clips and controllers go through resolvers set up in the fixture's constructor. Creation hooks
 * write to a shared journal, which lets a test prove that a hook ran or that it did not.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/game_settings.h"
#include "platform/data/register.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"
#include "platform/input/key.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "platform/render/sprite_library.h"
#include "support/engine_fixture.h"

// Stand-ins for the audio and animation rooms' handles: the loader only sees their field kinds.
struct TestClip {
    std::string name;
    bool operator==(const TestClip&) const = default;
};
struct TestController {
    std::string name;
    bool operator==(const TestController&) const = default;
};
// Must stand before the first use of TestClip as a described field, since a template cannot be
// specialised after it has been instantiated for that type. The kind selects the resolver that
// ContentFixture sets for audio clips.
template <>
struct platform::FieldTraits<TestClip> {
    static constexpr FieldKind kind = FieldKind::AudioClip;
};
template <>
struct platform::FieldTraits<TestController> {
    static constexpr FieldKind kind = FieldKind::AnimController;
};

namespace content_test {

using platform::Behaviour;
using platform::Color;
using platform::Key;
using platform::LayerMask;
using platform::Ref;
using platform::SceneObject;
using platform::SpriteRef;
using platform::TemplateRef;
using platform::TypeInfo;
using platform::Vec2;
using platform::Vec3;

/// Hooks write to the fixture's journal (an engine service), so a test sees when they ran and what
/// they saw.
inline void Note(const Behaviour& b, std::string line) {
    // With no journal service the line is dropped, so these behaviours also work in an engine that
    // was not set up by ContentFixture.
    if (auto* j = b.GetEngine().Service<std::vector<std::string>>()) j->push_back(std::move(line));
}

// The name lists in Probe::Describe follow these values in order, Idle 0, Run 1, Fly 2. A new
// value needs its name at the same position in both lists.
enum class Mode { Idle = 0, Run = 1, Fly = 2 };

// The smallest useful behaviour: one field and one hook. With id 2 it notes "Marker 2 created".
class Marker final : public Behaviour {
public:
    int id = 0;
    static void Describe(TypeInfo<Marker>& type) { type.Field("id", &Marker::id); }

protected:
    void OnCreate() override { Note(*this, "Marker " + std::to_string(id) + " created"); }
};

/// A field of every kind the loader knows.
class Probe final : public Behaviour {
public:
    // Defaults such as 1 and 2.5 differ from zero, so a test can tell a field that was never
    // written from one set to zero.
    int count = 1;
    float speed = 2.5f;
    bool on = false;
    std::string label = "probe";
    Vec2 offset{1.0f, 2.0f};
    Vec3 point;
    Color tint = Color::White();
    LayerMask mask;
    Mode mode = Mode::Idle;
    Key jump = Key::Space;
    Ref<SceneObject> target;
    Ref<Marker> marker;
    TemplateRef spawn;
    SpriteRef sprite;
    TestClip clip;
    TestController controller;
    // In a list, an error names the index of the bad element: ["Run", 7] in modes is reported at
    // /components/0/modes/1.
    std::vector<int> counts;
    std::vector<Ref<SceneObject>> points;
    std::vector<Mode> modes;
    std::vector<Vec2> path;
    std::vector<Ref<Marker>> markers;
    std::vector<TemplateRef> spawns;
    std::vector<std::string> names;

    // These strings are the JSON keys and also appear in error texts as "Probe.count", so renaming
    // one breaks the expected messages. Enumeration fields take their value names as a third
    // argument.
    static void Describe(TypeInfo<Probe>& type) {
        type.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("on", &Probe::on)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("point", &Probe::point)
            .Field("tint", &Probe::tint)
            .Field("mask", &Probe::mask)
            .Field("mode", &Probe::mode, {"Idle", "Run", "Fly"})
            .Field("jump", &Probe::jump)
            .Field("target", &Probe::target)
            .Field("marker", &Probe::marker)
            .Field("spawn", &Probe::spawn)
            .Field("sprite", &Probe::sprite)
            .Field("clip", &Probe::clip)
            .Field("controller", &Probe::controller)
            .Field("counts", &Probe::counts)
            .Field("points", &Probe::points)
            .Field("modes", &Probe::modes, {"Idle", "Run", "Fly"})
            .Field("path", &Probe::path)
            .Field("markers", &Probe::markers)
            .Field("spawns", &Probe::spawns)
            .Field("names", &Probe::names);
    }

protected:
    // Reads both references, so the note shows whether they were already filled in when the hook
    // ran. Each is tested before use; with neither set the line is "Probe created, target none,
    // marker none".
    void OnCreate() override {
        Note(*this, "Probe created, target " + (target ? target->Name() : std::string("none")) + ", marker " +
                        (marker ? std::to_string(marker->id) : std::string("none")));
    }
};

class ItemType final : public Behaviour {
public:
    enum class Type { Coin = 0, Dart = 1, Hearth = 2, TripleDart = 3 };
    Type itemType = Type::Coin;
    int amount = 1;
    float speed = 1.0f;
    Ref<SceneObject> partner;
    static void Describe(TypeInfo<ItemType>& type) {
        // The names stand in the order of the values 0 to 3 of Type.
        type.Field("itemType", &ItemType::itemType, {"Coin", "Dart", "Hearth", "TripleDart"})
            .Field("amount", &ItemType::amount)
            .Field("speed", &ItemType::speed)
            .Field("partner", &ItemType::partner);
    }
};

/// Shares "speed" with ItemType, so a bare "speed" on an object with both is ambiguous.
class Mover final : public Behaviour {
public:
    float speed = 3.0f;
    static void Describe(TypeInfo<Mover>& type) { type.Field("speed", &Mover::speed); }
};

// Plain fields and no hook, so it never adds to the journal.
class LevelRoot final : public Behaviour {
public:
    int levelType = 0;
    bool playerNoLimitLife = false;
    std::string sceneName = "story end game";
    static void Describe(TypeInfo<LevelRoot>& type) {
        type.Field("levelType", &LevelRoot::levelType)
            .Field("playerNoLimitLife", &LevelRoot::playerNoLimitLife)
            .Field("sceneName", &LevelRoot::sceneName);
    }
};

/// A row of the error tables: a broken content file and the first error it must give, whole.
struct BadJson {
    /// Names the case in a failure.
    const char* what;
    const char* json;
    const char* error;
};

/// A headless engine whose content lives in memory, with the test classes registered and
/// resolvers for sprites, clips and controllers.
class ContentFixture : public platform::testing::EngineFixture {
protected:
    // The lambdas below keep this, and files, reads and clips are destroyed before the base class
    // that supplies engine. The engine must therefore not read content or resolve clips during its
    // own shutdown.
    ContentFixture() {
        platform::TypeRegistry& types = engine.Types();
        platform::RegisterRenderTypes(types);
        platform::RegisterDataTypes(types);
        types.Register<Marker>("Marker");
        types.Register<Probe>("Probe");
        types.Register<ItemType>("ItemType");
        types.Register<Mover>("Mover");
        types.Register<LevelRoot>("LevelRoot");
        // Note finds the journal by its type, std::vector<std::string>, so the type must be the
        // same in both places.
        engine.SetServiceRef(journal);
        auto& sprites = engine.SetService(std::make_unique<platform::SpriteLibrary>());
        platform::Sprite coin;
        // The only sprite in the library, so a field that asks for "coin_9" fails.
        coin.name = "coin_0";
        sprites.Add(coin);
        auto& resolvers = platform::ResourceResolvers::Of(engine);
        resolvers.Set(platform::FieldKind::Sprite, platform::SpriteResolver(engine));
        resolvers.Set(platform::FieldKind::AudioClip, [this](std::string_view name, void* field) {
            // The set is consulted on each call, so erasing a name during a test makes later
            // lookups of it fail. A refused name leaves the field untouched.
            if (!clips.count(std::string(name))) return false;
            // The cast is valid only because TestClip is the type used here with
            // FieldKind::AudioClip; another type given that kind would be written through the
            // wrong pointer type.
            static_cast<TestClip*>(field)->name = std::string(name);
            return true;
        });
        resolvers.Set(platform::FieldKind::AnimController, [](std::string_view name, void* field) {
            // Accepts any name, so a controller field cannot cause an unknown-name error.
            static_cast<TestController*>(field)->name = std::string(name);
            return true;
        });
        resources = &engine.SetService(std::make_unique<platform::Resources>(
            engine, "content",
            [this](const std::string& path) -> std::optional<std::string> {
                // Counted before the lookup, so failed reads are included.
                ++reads[path];
                auto it = files.find(path);
                // An absent path gives no value, which is different from a file that exists with
                // empty text.
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            [this] {
                // Paths come out sorted, because std::map iterates in key order, so the listing is
                // the same in each run.
                std::vector<std::string> out;
                for (const auto& [path, text] : files)
                    out.push_back(path);
                return out;
            }));
    }

    /// Live objects of the scene (destroyed ones already left every find).
    [[nodiscard]] std::size_t LiveObjects() { return GetScene().AllObjects().size(); }

    // Keys are relative to the content folder, such as "templates/Bad.json"; error messages show
    // them with "content/" in front. A change made during a test is seen by the next read.
    std::map<std::string, std::string> files;
    /// How often each content path was read.
    std::map<std::string, int> reads;
    std::set<std::string> clips{"shot", "boom"};
    // Set by the constructor and owned by the engine; do not delete it.
    platform::Resources* resources = nullptr;
};

}  // namespace content_test
