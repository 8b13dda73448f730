// Input: the text of one JSON template, also read as a scene file. Every value kind has a field to
// land in, and a good template ("Bullet") is there to be copied or named.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/register.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"
#include "platform/data/scene_file.h"
#include "platform/input/key.h"
#include "platform/render/register.h"
#include "platform/render/sprite_library.h"

namespace {

using namespace platform;

// The name lists given for `mode` and `modes` in Probe::Describe follow this order; change them
// together.
enum class Mode { Idle, Run, Fly };

// A minimal behaviour for the "Bullet" template to carry and for Probe's references to point at.
class Marker final : public Behaviour {
public:
    int id = 0;
    static void Describe(TypeInfo<Marker>& type) { type.Field("id", &Marker::id); }
};

// Holds single values and lists of several kinds. A new kind needs both a member and an entry in
// Describe, since only described fields can be filled from the text.
class Probe final : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Vec2 offset;
    Vec3 point;
    Color tint;
    LayerMask mask;
    Mode mode = Mode::Idle;
    Key key = Key::None;
    Ref<SceneObject> target;
    Ref<Marker> marker;
    TemplateRef spawn;
    SpriteRef sprite;
    std::vector<int> counts;
    std::vector<Ref<SceneObject>> points;
    std::vector<Ref<Marker>> markers;
    std::vector<Mode> modes;
    std::vector<Vec2> path;
    std::vector<TemplateRef> spawns;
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
            .Field("key", &Probe::key)
            .Field("target", &Probe::target)
            .Field("marker", &Probe::marker)
            .Field("spawn", &Probe::spawn)
            .Field("sprite", &Probe::sprite)
            .Field("counts", &Probe::counts)
            .Field("points", &Probe::points)
            .Field("markers", &Probe::markers)
            .Field("modes", &Probe::modes, {"Idle", "Run", "Fly"})
            .Field("path", &Probe::path)
            .Field("spawns", &Probe::spawns);
    }
};

// One engine serves every input, so types and services are set up once, and each Run has to clear
// away the objects it made.
struct Harness {
    Engine engine;
    Harness() {
        RegisterRenderTypes(engine.Types());
        RegisterDataTypes(engine.Types());
        engine.Types().Register<Marker>("Marker");
        engine.Types().Register<Probe>("Probe");
        // The one sprite in the library, so a text that names "coin" can reach the path where a
        // sprite is found.
        Sprite coin;
        coin.name = "coin";
        engine.SetService(std::make_unique<SpriteLibrary>()).Add(coin);
        ResourceResolvers::Of(engine).Set(FieldKind::Sprite, SpriteResolver(engine));
        engine.GetLog().SetLevel(LogLevel::Error);
    }

    // Loads the text as a template and copies it, then builds it as a scene. Each broken rule ends
    // in a trap, which the fuzzer reports as a crash.
    void Run(const std::string& text) {
        // The input stands under both a template and a scene path, so a text can also name itself,
        // as template "F". The reader below captures this map by reference, so the map must
        // outlive `resources`.
        std::map<std::string, std::string> files{
            {"templates/F.json", text},
            {"scenes/S.json", text},
            {"templates/Bullet.json",
             R"({"components": [{"type": "Marker", "id": 1}], "children": [{"name": "A"}]})"}};
        // Made anew for each input, so nothing it holds carries over to the next. A path outside
        // the table reads as a missing file.
        Resources resources(engine, "content", [&](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
        Scene& scene = engine.GetScene();
        const TemplateLoad load = resources.TryLoadTemplate("F");
        // Either a template or the reasons why not, never neither.
        if (!load.Ok() && load.errors.empty()) __builtin_trap();
        if (load.Ok()) {
            SceneObject* copy = scene.Instantiate(*load.result, {0, 0, 0});
            // A template that passed its check builds every time.
            if (!copy) __builtin_trap();
        }
        // Counted after the copy above was made, so that its objects are not taken for leftovers
        // of a failed scene.
        const std::size_t before = scene.AllObjects().size();
        const std::vector<ContentError> errors = BuildSceneFile(scene, resources, "S");
        // A scene that fails leaves nothing of itself behind.
        if (!errors.empty() && scene.AllObjects().size() != before) __builtin_trap();
        // The engine outlives this input; without this, objects would pile up from one input to
        // the next.
        for (SceneObject* root : scene.RootObjects())
            scene.Destroy(*root);
        engine.Tick();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and reused for the rest of the process, which spares each input the
    // registration work.
    static Harness harness;
    // Copied by length, because the data has no terminator and may contain NUL bytes.
    harness.Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
