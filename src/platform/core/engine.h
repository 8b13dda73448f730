#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/service_table.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"

namespace platform {

struct EngineSettings {
    /// Length of one tick in seconds (default 1/60).
    float tickSeconds = 1.0f / 60.0f;
    /// Fixed physics step in seconds (default 0.02).
    float physicsStepSeconds = 0.02f;
    std::uint64_t seed = 1;
};

/// A scene load in the background: progress stops at 0.9 until the switch, which happens by
/// itself at the end of the tick after the request; then it reads 1 and `IsDone`.
class AsyncLoad {
public:
    [[nodiscard]] float Progress() const { return m_state ? m_state->progress : 0.0f; }
    [[nodiscard]] bool IsDone() const { return m_state && m_state->done; }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(m_state); }
    struct State {
        float progress = 0.0f;
        bool done = false;
    };
    explicit AsyncLoad(std::shared_ptr<State> s = {}) : m_state(std::move(s)) {}

private:
    std::shared_ptr<State> m_state;
};

/// Something outside any scene that takes part in the tick: the renderer, the audio backend.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the tick's simulation (phase 8). Headless engines have no render system.
    virtual void OnRender(Scene& /*scene*/) {}
    /// Last thing in a tick.
    virtual void OnEndOfTick(Scene& /*scene*/) {}
};

/// Owns the scene, the clock, the random source, the input state, the log and the type registry,
/// and steps ticks. One tick (`Tick`):
///  1. input: events of the tick become key and pointer state; scene systems' OnInput;
///  2. physics steps due (0..n): physics-step hooks, then systems' OnPhysicsStep;
///  3. first-frame hooks of behaviours that have not had one, then every-frame hooks;
///  4. scheduled calls that are due, then timed sequences that are due;
///  5. systems' OnAnimate (animation controllers and their events);
///  6. late-frame hooks;
///  7. destroys requested this tick, then a requested scene load; systems' OnEndOfTick;
///  8. render systems; end-of-frame sequences.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Scene& GetScene() { return *m_scene; }
    [[nodiscard]] Clock& GetClock() { return m_clock; }
    [[nodiscard]] Random& GetRandom() { return m_random; }
    [[nodiscard]] Log& GetLog() { return m_log; }
    [[nodiscard]] Input& GetInput() { return m_input; }
    [[nodiscard]] TypeRegistry& Types() { return m_types; }
    [[nodiscard]] Layers& GetLayers() { return m_layers; }
    [[nodiscard]] const EngineSettings& Settings() const { return m_settings; }
    void SetTickSeconds(float seconds) { m_settings.tickSeconds = seconds; }

    /// Where input comes from (null: none). Not owned.
    void SetInputSource(InputSource* source) { m_inputSource = source; }
    [[nodiscard]] InputSource* GetInputSource() const { return m_inputSource; }

    /// Engine-wide services (stored settings, resources, audio backend, ...), by exact type.
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        m_services.Put(typeid(T), ServiceSlot<T>(), std::shared_ptr<void>(std::move(service)), true);
        return ref;
    }
    /// Registers a service owned elsewhere (it must outlive the engine's use of it).
    template <class T>
    void SetServiceRef(T& service) {
        m_services.Put(typeid(T), ServiceSlot<T>(), std::shared_ptr<void>(&service, [](void*) {}), false);
    }
    template <class T>
    [[nodiscard]] T* Service() const {
        return m_services.Find<T>();
    }
    void AddSystem(EngineSystem& system) { m_systems.push_back(&system); }
    void RemoveSystem(EngineSystem& system);

    // --- Scenes --------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Scene&)>;
    /// Adds a scene to the build list; its index is its position in the list.
    int AddScene(std::string name, SceneBuilder builder);
    [[nodiscard]] int SceneIndex(std::string_view name) const;
    [[nodiscard]] int SceneCount() const { return static_cast<int>(m_sceneList.size()); }
    [[nodiscard]] const std::string* SceneName(int index) const;
    /// Requests a load at the end of this tick (between ticks, as every load). Of two requests in
    /// one tick the first wins; later ones are ignored with a warning. False for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    AsyncLoad LoadSceneAsync(std::string_view name);
    AsyncLoad LoadSceneAsync(int buildIndex);
    /// Builds a scene now, outside the tick (start-up and tests).
    void LoadSceneNow(int buildIndex);

    // --- Stepping ------------------------------------------------------------------------------
    /// One tick of `Settings().tickSeconds` of real time.
    void Tick() { Tick(m_settings.tickSeconds); }
    /// One tick of `realSeconds` (capped by the clock's maximum frame time).
    void Tick(float realSeconds);
    void RunTicks(int count);
    /// Ticks until `seconds` of real time have passed (rounded up to whole ticks).
    void RunSeconds(float seconds);
    /// Ticks completed.
    [[nodiscard]] std::int64_t TickCount() const { return m_tickCount; }

private:
    void ProcessSceneLoad();
    const std::vector<SceneSystem*>& SystemsSnapshot(const Scene& scene);
    const std::vector<EngineSystem*>& EngineSystemsSnapshot();
    bool RequestLoad(int buildIndex, std::shared_ptr<AsyncLoad::State> async);

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct LoadRequest {
        int buildIndex = -1;
        std::shared_ptr<AsyncLoad::State> async;
    };

    EngineSettings m_settings;
    Log m_log;
    Clock m_clock;
    Random m_random;
    Input m_input;
    TypeRegistry m_types;
    Layers m_layers;
    InputSource* m_inputSource = nullptr;
    std::vector<InputEvent> m_events;
    ServiceTable m_services;
    std::vector<EngineSystem*> m_systems;
    std::vector<SceneSystem*> m_sceneSystemsSnapshot;
    std::vector<EngineSystem*> m_engineSystemsSnapshot;
    std::vector<SceneEntry> m_sceneList;
    std::optional<LoadRequest> m_loadRequest;
    std::int64_t m_tickCount = 0;
    std::unique_ptr<Scene> m_scene;  // last: torn down first
};

}  // namespace platform
