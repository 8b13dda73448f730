#pragma once

namespace platform {

/// A scene-wide service that takes part in the tick (the physics world, the animation step, the
/// UI, the renderer's view of the scene). Added with `Scene::AddService`.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Lower runs earlier within a phase.
    [[nodiscard]] virtual int Order() const { return 0; }
    /// Phase 1, after the input state of the tick is known (UI pointer events).
    virtual void OnInput() {}
    /// Phase 2, once per physics step, after the behaviours' physics-step hooks. `dt` is the step.
    virtual void OnPhysicsStep(float /*dt*/) {}
    /// Phase 5, after sequences: `dt` is the scaled frame time (0 at time scale 0).
    virtual void OnAnimate(float /*dt*/) {}
    /// Phase 7, after destroys and any scene load.
    virtual void OnEndOfTick() {}
    /// Every object of the old scene is gone; the new scene is about to be built.
    virtual void OnSceneUnloaded() {}
};

}  // namespace platform
