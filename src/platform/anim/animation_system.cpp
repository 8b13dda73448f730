/*
 * Holds a scene's animators in one vector and steps them in order. Removing one only empties its
 * slot, so positions stay put while OnAnimate walks the vector; Compact then closes the gaps, at
 * once when no walk is running.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"

namespace platform {

AnimationSystem& AnimationSystem::Of(Scene& scene) {
    if (AnimationSystem* existing = scene.Service<AnimationSystem>()) return *existing;
    return scene.AddService(std::make_unique<AnimationSystem>());
}

void AnimationSystem::OnAnimate(float dt) {
    // Negated so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    m_walking = true;
    // Animators added by an event during the walk wait for the next tick.
    const std::size_t count = m_animators.size();
    // Walks by index, because an Add during a step may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (AnimatorComponent* a = m_animators[i]) a->Step(dt);
    }
    m_walking = false;
    Compact();
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_animators.begin(), m_animators.end(), [](const AnimatorComponent* a) { return a; }));
}

void AnimationSystem::Add(AnimatorComponent& animator) {
    m_animators.push_back(&animator);
}

void AnimationSystem::Remove(AnimatorComponent& animator) {
    const auto it = std::find(m_animators.begin(), m_animators.end(), &animator);
    if (it == m_animators.end()) return;
    *it = nullptr;
    m_holes = true;
    if (!m_walking) Compact();
}

void AnimationSystem::Compact() {
    if (!m_holes) return;
    std::erase(m_animators, nullptr);
    m_holes = false;
}

}  // namespace platform
