/*
 * Turns the JSON text of the game's settings into engine state in two phases. A `SettingsReader`
 * first walks the whole document, gathering values in its own fields and problems in `errors`,
 * using the engine for lookups. `ApplyGameSettings` then pushes the values into layers, clock,
 * physics, input and scenes, but only when the reader found no problem, so one run reports as many
 * mistakes as it can find and a bad file leaves those subsystems as they were. `LoadGameSettings`
 * makes sure a `Resources` service exists before it reads the text, because the scene checks
 * depend on it.
 */
#include "platform/data/game_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/data/detail/field_value.h"
#include "platform/data/detail/json_text.h"
#include "platform/data/resources.h"
#include "platform/data/scene_file.h"
#include "platform/input/controller_mapping.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sorting_layers.h"

namespace platform {

// The map's transparent comparator lets `find` take the `string_view` directly, without building a
// temporary string.
Key GameSettings::KeyFor(std::string_view action, Key fallback) const {
    auto it = keys.find(action);
    return it == keys.end() ? fallback : it->second;
}

namespace {

using data_detail::DescribeJson;
using nlohmann::json;

// Feeds the spelling suggestion for an unknown key; what is accepted is decided by the branches in
// `Read`. A new setting needs both an entry here and a branch there.
const std::vector<std::string> kKeys = {"tickSeconds",
                                        "physicsStepSeconds",
                                        "gravity",
                                        "layers",
                                        "ignoreCollisions",
                                        "sortingLayers",
                                        "tags",
                                        "scenes",
                                        "keys",
                                        "pad",
                                        "levelMapBehaviour"};

// Holds the outcome of one pass over the document. The values are fit to apply only while `errors`
// is empty: a rejected setting keeps its default here and the pass goes on.
class SettingsReader {
public:
    SettingsReader(Engine& engine, std::string file) : m_engine(engine), m_file(std::move(file)) {}

    std::vector<ContentError> errors;
    GameSettings settings;
    // Index is the layer number and an empty string marks an unnamed layer. Unset when the file
    // has no "layers" or when any entry of it was rejected.
    std::optional<std::array<std::string, 32>> layerNames;
    // Layer number pairs whose collision is to be switched off, in file order; a pair may name the
    // same layer twice.
    std::vector<std::pair<int, int>> ignored;
    // Unset means the file has no usable "pad" list, and the engine's mapping then stays as it is.
    std::optional<ControllerMapping> pad;

    void Read(const json& root) {
        if (!root.is_object()) {
            Error("", "expected an object of settings, got " + DescribeJson(root));
            return;
        }
        // Layers first: the collision matrix names them.
        if (auto it = root.find("layers"); it != root.end()) Layers(*it, "/layers");
        // nlohmann's default object iterates its keys in sorted order, so "ignoreCollisions" comes
        // up before "layers" wherever they stand in the file. That is why the layers are read
        // ahead of this loop and skipped inside it.
        for (const auto& [key, value] : root.items()) {
            const std::string at = JsonPointer("", key);
            if (key == "tickSeconds")
                Seconds(value, at, settings.tickSeconds);
            else if (key == "physicsStepSeconds")
                Seconds(value, at, settings.physicsStepSeconds);
            else if (key == "gravity")
                Gravity(value, at);
            else if (key == "layers")
                continue;
            else if (key == "ignoreCollisions")
                Ignore(value, at);
            else if (key == "sortingLayers")
                Names(value, at, settings.sortingLayers, "sorting layer");
            else if (key == "tags")
                Names(value, at, settings.tags, "tag");
            else if (key == "scenes")
                Scenes(value, at);
            else if (key == "keys")
                Keys(value, at);
            else if (key == "pad")
                Pad(value, at);
            else if (key == "levelMapBehaviour")
                LevelMapBehaviour(value, at);
            else
                Error(at, "\"" + key + "\" is not a game setting" + DidYouMean(key, kKeys));
        }
    }

private:
    // `place` is the JSON pointer of the offending value, or empty for the document as a whole.
    void Error(const std::string& place, std::string message) {
        errors.push_back({m_file, place, std::move(message)});
    }

    // Returns the layer number, or -1 after recording an error. Names are looked up in the file's
    // own "layers" when those were accepted, otherwise in the names the engine has now, so a file
    // may ignore collisions between layers it does not define.
    int LayerIndex(const json& value, const std::string& at) {
        if (!value.is_string()) {
            Error(at, "expected a layer name, got " + DescribeJson(value));
            return -1;
        }
        const std::string name = value.get<std::string>();
        // The qualifier is needed: inside this class plain `Layers` is the member function.
        const platform::Layers& current = m_engine.GetLayers();
        std::vector<std::string> names;
        for (int l = 0; l < 32; ++l)
            names.push_back(layerNames ? (*layerNames)[static_cast<std::size_t>(l)] : current.LayerToName(l));
        for (int l = 0; l < 32; ++l) {
            // Unnamed layers are empty strings in `names`, so without the first test an empty name
            // would match the first unnamed layer.
            if (!name.empty() && names[static_cast<std::size_t>(l)] == name) return l;
        }
        Error(at, "no layer named \"" + name + "\"" + DidYouMean(name, names));
        return -1;
    }

    void Seconds(const json& value, const std::string& at, float& out) {
        // Writing the lower bound as a negated comparison also rejects a value that does not
        // compare at all. 0.25 passes; 0 and 0.3 fail and leave `out` at its default.
        if (!value.is_number() || !(value.get<double>() > 0.0) || value.get<double>() > 0.25) {
            Error(at, "expected seconds above 0 and at most 0.25, got " + DescribeJson(value));
            return;
        }
        out = value.get<float>();
    }

    void Gravity(const json& value, const std::string& at) {
        // The checks run left to right: the elements are touched only once the value is known to
        // be an array of two. Each axis may reach 1e6 in either direction, the limit included.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
            std::fabs(value[0].get<double>()) > 1e6 || std::fabs(value[1].get<double>()) > 1e6) {
            Error(at, "expected gravity as [x, y] in units per second squared, got " + DescribeJson(value));
            return;
        }
        settings.gravity = {value[0].get<float>(), value[1].get<float>()};
    }

    // Fills a local table and publishes it only when every entry was good, so `LayerIndex` cannot
    // resolve names against half a table.
    void Layers(const json& value, const std::string& at) {
        if (!value.is_object()) {
            Error(at, "expected {\"LayerName\": number 0..31, ...}, got " + DescribeJson(value));
            return;
        }
        std::array<std::string, 32> names;
        bool ok = true;
        for (const auto& [name, number] : value.items()) {
            const std::string here = JsonPointer(at, name);
            // An unsigned number too large for `int64_t` turns negative in the conversion, so the
            // test against 0 catches it too.
            if (!number.is_number_integer() || number.get<std::int64_t>() < 0 ||
                number.get<std::int64_t>() > 31) {
                Error(here, "expected a layer number 0..31, got " + DescribeJson(number));
                ok = false;
                continue;
            }
            if (name.empty()) {
                Error(here, "a layer needs a name");
                ok = false;
                continue;
            }
            std::string& slot = names[number.get<std::size_t>()];
            // Object keys are unique, so the clash to look for is two names with one number. With
            // {"Enemies": 8, "Player": 8} the sorted order gives slot 8 to "Enemies" and the error
            // lands on "Player".
            if (!slot.empty()) {
                Error(here, "layer " + number.dump() + " is already named \"" + slot + "\"");
                ok = false;
                continue;
            }
            slot = name;
        }
        if (ok) layerNames = names;
    }

    void Ignore(const json& value, const std::string& at) {
        if (!value.is_array()) {
            Error(at, "expected a list of layer pairs [[\"Player\", \"Enemies\"], ...], got " +
                          DescribeJson(value));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& pair = value[i];
            const std::string here = JsonPointer(at, i);
            if (!pair.is_array() || pair.size() != 2) {
                Error(here, "expected a pair of layer names, got " + DescribeJson(pair));
                continue;
            }
            // Both names are resolved before either result is tested, so a pair with two unknown
            // names yields two errors.
            const int a = LayerIndex(pair[0], JsonPointer(here, 0));
            const int b = LayerIndex(pair[1], JsonPointer(here, 1));
            if (a >= 0 && b >= 0) ignored.emplace_back(a, b);
        }
    }

    // Appends the valid names to `out` and returns whether every element was valid. Bad elements
    // are skipped, so after a false return the positions in `out` may no longer match those in the
    // JSON list: ["A", "", "B"] puts "B" at 1 instead of 2.
    bool StringList(const json& value, const std::string& at, std::vector<std::string>& out,
                    const char* what) {
        if (!value.is_array()) {
            Error(at, std::string("expected a list of ") + what + " names, got " + DescribeJson(value));
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string here = JsonPointer(at, i);
            if (!value[i].is_string() || value[i].get<std::string>().empty()) {
                Error(here, std::string("expected a ") + what + " name, got " + DescribeJson(value[i]));
                ok = false;
                continue;
            }
            const std::string name = value[i].get<std::string>();
            if (std::find(out.begin(), out.end(), name) != out.end()) {
                Error(here, std::string("the ") + what + " \"" + name + "\" is listed twice");
                ok = false;
                continue;
            }
            out.push_back(name);
        }
        return ok;
    }

    // The result can be dropped because `StringList` has already recorded the errors, and one
    // error is enough to stop the settings from being applied.
    void Names(const json& value, const std::string& at, std::vector<std::string>& out, const char* what) {
        StringList(value, at, out, what);
    }

    void Scenes(const json& value, const std::string& at) {
        // Stopping on a bad list keeps index `i` below equal to the position in the JSON, which
        // the error places rely on.
        if (!StringList(value, at, settings.scenes, "scene")) return;
        Resources* resources = m_engine.Service<Resources>();
        for (std::size_t i = 0; i < settings.scenes.size(); ++i) {
            const std::string& name = settings.scenes[i];
            const std::string here = JsonPointer(at, i);
            // The name is checked before it becomes a path to read. Without a `Resources` service
            // the name check still runs, but the existence of the file is not tested.
            if (std::string bad = Resources::CheckName(name); !bad.empty()) {
                Error(here, bad + " (\"" + name + "\")");
            } else if (resources && !resources->ReadText(SceneFilePath(name))) {
                Error(here, "scene \"" + name + "\" has no file " + resources->FileName(SceneFilePath(name)));
            }
        }
    }

    void Keys(const json& value, const std::string& at) {
        if (!value.is_object()) {
            Error(at, "expected {\"keyJump\": \"Space\", ...}, got " + DescribeJson(value));
            return;
        }
        for (const auto& [action, name] : value.items()) {
            const std::string here = JsonPointer(at, action);
            std::optional<Key> key = name.is_string() ? KeyFromName(name.get<std::string>()) : std::nullopt;
            if (!key) {
                Error(here, "expected a key name such as \"Space\", \"A\" or \"LeftArrow\", got " +
                                DescribeJson(name));
                continue;
            }
            // The action is taken as written, and `KeyFor` later looks it up by exact text.
            settings.keys[action] = *key;
        }
    }

    // Malformed pairs are reported and left out, yet the rest still goes through `FromPairs`, so
    // its complaints show up in the same run. Those come back as plain strings, so they are placed
    // at the list rather than at a single pair.
    void Pad(const json& value, const std::string& at) {
        if (!value.is_array()) {
            Error(at, "expected a list of [\"PadControl\", \"Key\"] pairs, got " + DescribeJson(value));
            return;
        }
        std::vector<std::pair<std::string, std::string>> pairs;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& pair = value[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Error(JsonPointer(at, i),
                      "expected a pair [\"PadControl\", \"Key\"], got " + DescribeJson(pair));
                continue;
            }
            pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
        std::vector<std::string> problems;
        ControllerMapping mapping = ControllerMapping::FromPairs(pairs, problems);
        for (const std::string& p : problems)
            Error(at, p);
        // Set even for an empty list. That differs from leaving "pad" out: `ApplyGameSettings`
        // clears the engine's mapping in the first case and keeps it in the second.
        pad = std::move(mapping);
    }

    void LevelMapBehaviour(const json& value, const std::string& at) {
        if (!value.is_string()) {
            Error(at, "expected a behaviour name, got " + DescribeJson(value));
            return;
        }
        const std::string name = value.get<std::string>();
        // An empty name is accepted and means no behaviour. Any other must already be in the type
        // registry, so registration has to come before the settings are read.
        if (!name.empty() && !m_engine.Types().Find(name)) {
            Error(at, "no behaviour named \"" + name + "\"" + DidYouMean(name, m_engine.Types().Names()));
            return;
        }
        settings.levelMapBehaviour = name;
    }

    Engine& m_engine;
    std::string m_file;
};

}  // namespace

std::vector<ContentError> ApplyGameSettings(Engine& engine, std::string_view text, const std::string& file) {
    std::vector<ContentError> errors;
    auto root = data_detail::ParseJson(text, file, errors);
    if (!root) return errors;
    SettingsReader reader(engine, file);
    reader.Read(*root);
    // Nothing above this line writes to the engine's subsystems; everything below does. New checks
    // belong before it, to keep a rejected file from being half applied.
    if (!reader.errors.empty()) return reader.errors;

    GameSettings& settings = reader.settings;
    if (reader.layerNames) {
        // All 32 slots are written, so a layer the file does not mention is given the empty name
        // instead of keeping its old one.
        for (int l = 0; l < 32; ++l)
            engine.GetLayers().SetName(l, (*reader.layerNames)[static_cast<std::size_t>(l)]);
    }
    // Starts from a matrix where everything collides, so pairs ignored by earlier settings do not
    // linger. With `b` starting at `a`, each unordered pair is set once, a layer with itself
    // included: 32 * 33 / 2 = 528 calls.
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b)
            engine.GetLayers().SetCollide(a, b, true);
    }
    for (const auto& [a, b] : reader.ignored)
        engine.GetLayers().SetCollide(a, b, false);
    engine.SetTickSeconds(settings.tickSeconds);
    engine.GetClock().SetFixedDeltaTime(settings.physicsStepSeconds);
    PhysicsWorld::Install(engine.GetScene()).SetGravity(settings.gravity);
    // A missing or empty list leaves the current sorting layers alone.
    if (!settings.sortingLayers.empty()) SortingLayers::Of(engine).SetNames(settings.sortingLayers);
    if (reader.pad) {
        ControllerMapping& mapping = engine.GetInput().controllerMapping;
        mapping.Clear();
        for (const ControllerMapping::Binding& b : reader.pad->Bindings())
            mapping.Bind(b.control, b.key);
    }
    // Without the service no scene is added, though the names still end up in the stored settings.
    if (Resources* resources = engine.Service<Resources>()) {
        for (const std::string& name : settings.scenes)
            AddSceneFile(engine, *resources, name);
    }
    // Has to come last, since the steps above still read `settings`, which is moved from here.
    // Assigning into an existing service keeps the object in place, so pointers to it stay valid
    // and see the new values.
    if (GameSettings* existing = engine.Service<GameSettings>())
        *existing = std::move(settings);
    else
        engine.SetService(std::make_unique<GameSettings>(std::move(settings)));
    return {};
}

std::vector<ContentError> LoadGameSettings(Engine& engine, const std::string& contentFolder) {
    // An already installed service wins, and `contentFolder` is then not used: the file is read
    // from wherever that service reads.
    if (!engine.Service<Resources>()) engine.SetService(std::make_unique<Resources>(engine, contentFolder));
    Resources& resources = *engine.Service<Resources>();
    const std::optional<std::string> text = resources.ReadText("game.json");
    if (!text) return {{resources.FileName("game.json"), "", "cannot read the file"}};
    return ApplyGameSettings(engine, *text, resources.FileName("game.json"));
}

}  // namespace platform
