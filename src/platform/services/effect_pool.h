#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/core/type_registry.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace platform {

class Scene;
class SceneObject;
class Template;

/// Reusable copies of effect templates, per scene (a scene service: `EffectPool::Of(scene)`).
/// A copy is free while it is alive and its own active flag is off: deactivating a copy returns it.
/// When no copy is free the pool grows; it never takes back a copy in use. Copies that died (a
/// destroy, a scene load) are dropped. Copies may be re-parented by their users; the pool does not
/// move them back to the root.
class EffectPool final : public SceneSystem {
public:
    explicit EffectPool(Scene& scene) : m_scene(&scene) {}

    /// The next free copy of `source`, placed at `position` / `rotation` (world), or a new copy.
    /// Active: the copy is activated before this returns (its enable hook runs; its first-frame hook
    /// only on its first use). Inactive: the caller positions and initialises it, then activates
    /// it; until the end of this tick the pool will not hand it out again. Null (with an error in
    /// the log) for a null template, or when the new copy destroyed itself while being made.
    SceneObject* Take(const TemplateRef& source, Vec3 position, Quat rotation = Quat::Identity(),
                      bool active = true);

    /// Live copies of `source` (in use or free).
    [[nodiscard]] int CopyCount(const TemplateRef& source) const;
    /// Live copies of `source` that `Take` could hand out now.
    [[nodiscard]] int FreeCount(const TemplateRef& source) const;

    /// The scene's pool, added on first use.
    static EffectPool& Of(Scene& scene);

    void OnSceneUnloaded() override;

private:
    struct Copy {
        Ref<SceneObject> object;
        std::int64_t reservedTick = -1;  // taken inactive in this tick
    };
    [[nodiscard]] bool IsFree(const Copy& copy) const;
    [[nodiscard]] std::int64_t Tick() const;
    void DropDead();

    Scene* m_scene;
    // Keyed by the template's address; the TemplateRef kept beside it keeps that address valid.
    struct Pool {
        TemplateRef source;
        std::vector<Copy> copies;
    };
    std::map<const Template*, Pool> m_pools;
};

}  // namespace platform
