#include "platform/services/effect_pool.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"

namespace platform {

std::int64_t EffectPool::Tick() const {
    return m_scene->GetEngine().TickCount();
}

bool EffectPool::IsFree(const Copy& copy) const {
    const SceneObject* o = copy.object.Get();
    return o && !o->IsDestroyed() && !o->ActiveSelf() && copy.reservedTick != Tick();
}

SceneObject* EffectPool::Take(const TemplateRef& source, Vec3 position, Quat rotation, bool active) {
    if (!source) {
        m_scene->GetEngine().GetLog().Error("EffectPool: Take was given no template");
        return nullptr;
    }
    Pool& pool = m_pools[source.get()];
    pool.source = source;
    std::erase_if(pool.copies, [](const Copy& c) { return !c.object || c.object->IsDestroyed(); });

    for (Copy& copy : pool.copies) {
        if (!IsFree(copy)) continue;
        SceneObject* o = copy.object.Get();
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetRotation(rotation);
        if (active) {
            copy.reservedTick = -1;
            o->SetActive(true);
            // The enable hook may have destroyed or parked it again; either way the caller gets
            // what is there, as with a fresh copy.
            return o->IsDestroyed() ? nullptr : o;
        }
        copy.reservedTick = Tick();
        return o;
    }

    // Made inside a batch so that the active flag is settled before any creation hook: an inactive
    // copy runs its creation and enable hooks at its first activation, after the caller's
    // initialisation; a template whose root starts inactive is switched on exactly once.
    m_scene->BeginBatch();
    SceneObject* made = m_scene->Instantiate(*source, position, rotation);
    if (made) made->SetActive(active);
    m_scene->EndBatch();
    if (!made || made->IsDestroyed()) return nullptr;
    pool.copies.push_back({Ref<SceneObject>(made), active ? -1 : Tick()});
    return made;
}

int EffectPool::CopyCount(const TemplateRef& source) const {
    const auto it = m_pools.find(source.get());
    if (it == m_pools.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.copies.begin(), it->second.copies.end(),
                      [](const Copy& c) { return c.object && !c.object->IsDestroyed(); }));
}

int EffectPool::FreeCount(const TemplateRef& source) const {
    const auto it = m_pools.find(source.get());
    if (it == m_pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                          [this](const Copy& c) { return IsFree(c); }));
}

void EffectPool::DropDead() {
    for (auto it = m_pools.begin(); it != m_pools.end();) {
        std::erase_if(it->second.copies, [](const Copy& c) { return !c.object || c.object->IsDestroyed(); });
        it = it->second.copies.empty() ? m_pools.erase(it) : std::next(it);
    }
}

void EffectPool::OnSceneUnloaded() {
    // Copies made in the old scene died with it; ones kept across the load stay pooled.
    DropDead();
}

EffectPool& EffectPool::Of(Scene& scene) {
    if (EffectPool* p = scene.Service<EffectPool>()) return *p;
    return scene.AddService(std::make_unique<EffectPool>(scene));
}

}  // namespace platform
