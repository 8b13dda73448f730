#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/scene_system.h"

namespace platform {

class AnimatorComponent;
class Scene;

/// The animation step of a scene: advances every live `AnimatorComponent` once per tick, in the
/// order they were created. It survives scene loads with the scene's other services.
class AnimationSystem final : public SceneSystem {
public:
    /// The scene's animation system, added on first use. The first animator of a scene calls this
    /// from its creation hook; a game that creates animated objects inside physics contacts should
    /// call it once at start-up, because adding a scene system while the tick walks the systems is
    /// not safe.
    static AnimationSystem& Of(Scene& scene);

    /// Phase 5 of the tick. `dt` is the scaled frame time; nothing moves when it is 0. Animators
    /// created by an event during this step start moving on the next tick.
    void OnAnimate(float dt) override;

    /// Live animators.
    [[nodiscard]] std::size_t Count() const;

private:
    friend class AnimatorComponent;
    void Add(AnimatorComponent& animator);
    void Remove(AnimatorComponent& animator);
    void Compact();

    std::vector<AnimatorComponent*> m_animators;  // null: removed during a walk
    bool m_walking = false;
    bool m_holes = false;
};

}  // namespace platform
