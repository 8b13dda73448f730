/*
 * Steps a game one tick at a time and decides when a new scene may take over from the old one. A
 * tick reads the clock first, because the number of physics steps due comes from it, then drives
 * the scene through its passes in a fixed order and ends with rendering. Load requests by name or
 * index meet in one check that fills a single slot. The tick empties that slot after its destroys,
 * so a requested builder runs between hook passes and not inside one. The Scene object stays the
 * same across loads; only its content is swapped.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A system may add another (the first animator installs the animation step), so each pass walks a
// copy; the copy's buffer is kept between ticks.
const std::vector<SceneSystem*>& Engine::SystemsSnapshot(const Scene& scene) {
    m_sceneSystemsSnapshot.assign(scene.Systems().begin(), scene.Systems().end());
    // The list is a member shared by the passes, so the next call overwrites it: a pass must not
    // start inside another.
    return m_sceneSystemsSnapshot;
}

const std::vector<EngineSystem*>& Engine::EngineSystemsSnapshot() {
    m_engineSystemsSnapshot.assign(m_systems.begin(), m_systems.end());
    return m_engineSystemsSnapshot;
}

Engine::Engine(EngineSettings settings) : m_settings(settings), m_random(settings.seed) {
    m_clock.SetFixedDeltaTime(settings.physicsStepSeconds);
    m_scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    // The scene goes while the engine's services still stand, since teardown hooks may call them;
    // left to member order, those hooks would run after TearDown.
    m_scene.reset();
    m_services.TearDown();
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(m_systems, &system);
}

int Engine::AddScene(std::string name, SceneBuilder builder) {
    m_sceneList.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(m_sceneList.size()) - 1;
}

int Engine::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_sceneList.size(); ++i) {
        // The first match wins, so a later scene of the same name can be reached by index only.
        if (m_sceneList[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string* Engine::SceneName(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return &m_sceneList[static_cast<std::size_t>(index)].name;
}

bool Engine::RequestLoad(int buildIndex, std::shared_ptr<AsyncLoad::State> async) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        m_log.Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    if (m_loadRequest) {
        m_log.Warning("A scene load was already requested this tick; ignoring the load of \"" +
                      m_sceneList[static_cast<std::size_t>(buildIndex)].name + "\"");
        return false;
    }
    // Nothing is loaded ahead of time, so progress jumps here at once and stays until
    // ProcessSceneLoad sets 1.
    if (async) async->progress = 0.9f;
    m_loadRequest = LoadRequest{buildIndex, std::move(async)};
    return true;
}

bool Engine::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        m_log.Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    return RequestLoad(index, nullptr);
}

bool Engine::LoadScene(int buildIndex) {
    return RequestLoad(buildIndex, nullptr);
}

AsyncLoad Engine::LoadSceneAsync(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        m_log.Error("Scene \"" + std::string(name) + "\" is not in the build list");
        return AsyncLoad{};
    }
    return LoadSceneAsync(index);
}

AsyncLoad Engine::LoadSceneAsync(int buildIndex) {
    auto state = std::make_shared<AsyncLoad::State>();
    if (!RequestLoad(buildIndex, state)) return AsyncLoad{};
    return AsyncLoad{state};
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        m_log.Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    const SceneEntry& entry = m_sceneList[static_cast<std::size_t>(buildIndex)];
    m_scene->Replace(entry.name, buildIndex, entry.builder);
}

void Engine::ProcessSceneLoad() {
    if (!m_loadRequest) return;
    // The slot is emptied before the build, so a load requested by the builder or by creation
    // hooks is kept for the next tick.
    LoadRequest request = std::move(*m_loadRequest);
    m_loadRequest.reset();
    LoadSceneNow(request.buildIndex);
    if (request.async) {
        request.async->progress = 1.0f;
        request.async->done = true;
    }
}

void Engine::Tick(float realSeconds) {
    Scene& scene = *m_scene;
    const int physicsSteps = m_clock.BeginTick(realSeconds);

    // 1. Input.
    m_events.clear();
    if (m_inputSource) m_inputSource->Poll(m_tickCount, m_events);
    m_input.BeginTick(m_events);
    for (SceneSystem* s : SystemsSnapshot(scene))
        s->OnInput();

    // 2. Physics steps.
    for (int i = 0; i < physicsSteps; ++i) {
        m_clock.SetInPhysicsStep(true);
        scene.RunPhysicsStepHooks();
        const float step = m_clock.FixedDeltaTime();
        for (SceneSystem* s : SystemsSnapshot(scene))
            s->OnPhysicsStep(step);
        m_clock.SetInPhysicsStep(false);
    }

    // 3-6. Behaviours, scheduled calls and sequences, animation, late hooks.
    scene.RunFirstFrameAndUpdate();
    scene.RunScheduledAndSequences();
    const float dt = m_clock.DeltaTime();
    for (SceneSystem* s : SystemsSnapshot(scene))
        s->OnAnimate(dt);
    scene.RunLateUpdate();

    // 7. Destroys, then a scene load.
    scene.ProcessDestroys();
    ProcessSceneLoad();
    // Listed afresh, so systems added by a scene builder get this call in the same tick.
    for (SceneSystem* s : SystemsSnapshot(*m_scene))
        s->OnEndOfTick();

    // 8. Render, then end-of-frame waits.
    for (EngineSystem* s : EngineSystemsSnapshot())
        s->OnRender(*m_scene);
    m_scene->RunEndOfFrameSequences();
    // Takes the destroys requested since the first pass by end-of-tick, render and end-of-frame
    // code, which would otherwise last into the next tick.
    m_scene->ProcessDestroys();
    for (EngineSystem* s : EngineSystemsSnapshot())
        s->OnEndOfTick(*m_scene);
    ++m_tickCount;
}

void Engine::RunTicks(int count) {
    for (int i = 0; i < count; ++i)
        Tick();
}

void Engine::RunSeconds(float seconds) {
    // The small allowance stops float error from adding a tick: 60.00001 becomes 60, while 0.05 s
    // at 0.02 s per tick gives 2.5 and so 3. Negative times give no tick.
    const int ticks = static_cast<int>(std::ceil(seconds / m_settings.tickSeconds - 1e-4f));
    RunTicks(std::max(ticks, 0));
}

}  // namespace platform
