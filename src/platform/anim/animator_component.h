#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

namespace platform {

class AnimationSystem;

/// Controller fields in templates and scenes name a file of content/anim/.
template <>
struct FieldTraits<AnimControllerRef> {
    static constexpr FieldKind kind = FieldKind::AnimController;
};

/// The animation controller of a scene object, registered as "Animator". It owns an `Animator`
/// that the scene's `AnimationSystem` advances once per tick in the animation step (after
/// sequences, before late-frame hooks) by the scaled frame time, so it freezes at time scale 0.
/// Its animation events become named messages to every behaviour of this object that has the
/// operation, disabled ones included, with the event's argument.
///
/// Disabling this behaviour, or deactivating its object, pauses it: the pose holds, triggers set
/// meanwhile stay latched, no events fire; enabling resumes where it stopped. Pause through
/// `SetEnabled`, not `Anim().enabled` (the enable and disable hooks set that flag).
class AnimatorComponent final : public Behaviour {
public:
    /// Designer field "controller": the controller to play (none: every call is a logged no-op).
    AnimControllerRef controller;

    static void Describe(TypeInfo<AnimatorComponent>& type);

    /// The animator itself: state queries, `speed`, clip lengths, normalised time.
    [[nodiscard]] Animator& Anim() { return m_animator; }
    [[nodiscard]] const Animator& Anim() const { return m_animator; }

    /// Plays another controller from its entry state with its defaults. Legal at any time.
    void SetController(AnimControllerRef newController);

    // The calls behaviours make every frame; see Animator.
    void SetFloat(AnimKey name, float value) { m_animator.SetFloat(name, value); }
    void SetInt(AnimKey name, int value) { m_animator.SetInt(name, value); }
    void SetBool(AnimKey name, bool value) { m_animator.SetBool(name, value); }
    void SetTrigger(AnimKey name) { m_animator.SetTrigger(name); }
    void ResetTrigger(AnimKey name) { m_animator.ResetTrigger(name); }
    [[nodiscard]] float GetFloat(AnimKey name) const { return m_animator.GetFloat(name); }
    [[nodiscard]] int GetInt(AnimKey name) const { return m_animator.GetInt(name); }
    [[nodiscard]] bool GetBool(AnimKey name) const { return m_animator.GetBool(name); }
    void Play(AnimKey stateName) { m_animator.Play(stateName); }
    [[nodiscard]] bool IsInState(AnimKey stateName) const { return m_animator.IsInState(stateName); }
    /// Playback speed (1 = as authored; <= 0 pauses).
    [[nodiscard]] float Speed() const { return m_animator.speed; }
    void SetSpeed(float speed) { m_animator.speed = speed; }
    /// The sprite frame a renderer shows now ("" without a controller). Each change is handed to the
    /// engine's `FramePresenter` at the end of the animation step.
    [[nodiscard]] const std::string& CurrentFrame() const { return m_animator.CurrentFrame(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    friend class AnimEventDelivery;
    /// One animation step of `dt` seconds of game time.
    void Step(float dt);
    void PresentFrame();
    void NoReceiver(const AnimEvent& event);

    Animator m_animator;
    AnimationSystem* m_system = nullptr;
    // The frame last handed to the engine's frame presenter; frames live in the controller asset,
    // so a changed address is a changed frame.
    const std::string* m_presented = nullptr;
    std::vector<std::string> m_unanswered;  // operations already reported as having no receiver
};

/// Registers the room's behaviours: "Animator".
void RegisterAnimTypes(TypeRegistry& types);

/// A content resolver for controller fields: sets the `AnimControllerRef` at `field` to the
/// controller `name` from the engine's `AnimControllerLibrary` service at call time; false when
/// there is no library or no such controller. Register it with the content loader at start-up:
/// `ResourceResolvers::Of(engine).Set(FieldKind::AnimController, AnimControllerResolver(engine));`.
/// The engine must outlive the resolver.
[[nodiscard]] std::function<bool(std::string_view name, void* field)> AnimControllerResolver(
    const Engine& engine);

}  // namespace platform
