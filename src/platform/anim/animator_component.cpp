/*
 * Connects an Animator to a scene object. The lifecycle hooks register the component with the
 * scene's AnimationSystem and mirror its enabled state into the animator. Step advances the
 * animator, whose events return through AnimEventDelivery as messages to the object, and then
 * hands a changed frame to the engine's presenter. The free functions at the end register the type
 * and resolve controller names for content fields.
 */
#include "platform/anim/animator_component.h"

#include <algorithm>
#include <variant>

#include "platform/anim/animation_system.h"
#include "platform/anim/controller_library.h"
#include "platform/anim/frame_presenter.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace platform {

/// Turns the animator's events into messages to the component's object.
class AnimEventDelivery final : public AnimEventSink {
public:
    explicit AnimEventDelivery(AnimatorComponent& component) : m_component(component) {}

    void OnAnimEvent(const AnimEvent& event) override {
        SceneObject& object = m_component.Object();
        // An earlier event of this step may have destroyed the object; its teardown waits for the
        // end of the tick, but it no longer takes part in the game.
        if (!object.IsAlive() || !m_component.IsAlive()) return;
        const OpArg arg = std::visit(
            [](const auto& v) -> OpArg {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    return OpArg{};
                else
                    return OpArg{v};
            },
            event.arg);
        // A result of 0 is taken to mean that nothing handled the operation.
        if (object.SendMessage(event.operation, arg) == 0) m_component.NoReceiver(event);
    }

private:
    AnimatorComponent& m_component;
};

void AnimatorComponent::Describe(TypeInfo<AnimatorComponent>& type) {
    type.Field("controller", &AnimatorComponent::controller);
}

void AnimatorComponent::SetController(AnimControllerRef newController) {
    controller = std::move(newController);
    m_animator.SetController(controller);
    // The old pointer refers to a frame of the previous controller. Clearing it makes the next
    // PresentFrame show the new controller's frame even if its string should land at the same
    // address.
    m_presented = nullptr;
}

// The controller is set only if the animator doesn't have it yet: setting it again would restart
// from the entry state and lose parameters set before this hook.
void AnimatorComponent::OnCreate() {
    m_animator.SetLog(&GetLog(), Object().Name());
    // A loader sets the designer field before this hook; code may have called SetController.
    if (m_animator.Controller() != controller) m_animator.SetController(controller);
    m_animator.enabled = false;  // the enable hook, which follows when enabled, switches it on
    m_system = &AnimationSystem::Of(GetScene());
    m_system->Add(*this);
}

void AnimatorComponent::OnEnable() {
    m_animator.enabled = true;
}

void AnimatorComponent::OnDisable() {
    m_animator.enabled = false;
}

void AnimatorComponent::OnDestroy() {
    // m_system is null if OnCreate never ran.
    if (m_system) m_system->Remove(*this);
    m_system = nullptr;
}

void AnimatorComponent::Step(float dt) {
    if (!IsActiveAndEnabled()) return;
    AnimEventDelivery delivery(*this);
    m_animator.Advance(dt, delivery);
    // Runs even when Advance did nothing, as with a dt of 0, so the first frame of a new
    // controller still appears.
    PresentFrame();
}

// Compares addresses, not text, so two list entries with the same name count as a change. The
// liveness check matters because an event of this same step may have destroyed the object.
void AnimatorComponent::PresentFrame() {
    const std::string& frame = m_animator.CurrentFrame();
    if (&frame == m_presented || frame.empty() || !IsAlive()) return;
    // Recorded even without a presenter, so one installed later first hears of the next change.
    m_presented = &frame;
    if (FramePresenter* presenter = GetEngine().Service<FramePresenter>()) presenter->Present(*this, frame);
}

// Warns once per operation for this component, whichever state fires it, so a looping clip doesn't
// flood the log. Changing the controller does not reset the list.
void AnimatorComponent::NoReceiver(const AnimEvent& event) {
    if (std::find(m_unanswered.begin(), m_unanswered.end(), event.operation) != m_unanswered.end()) return;
    m_unanswered.push_back(event.operation);
    GetLog().Warning("Animator on \"" + Object().Name() + "\": animation event " + event.operation +
                     " of state \"" + m_animator.CurrentStateName() +
                     "\" has no receiver (no behaviour of the object has that operation)");
}

void RegisterAnimTypes(TypeRegistry& types) {
    types.Register<AnimatorComponent>("Animator");
}

std::function<bool(std::string_view, void*)> AnimControllerResolver(const Engine& engine) {
    return [&engine](std::string_view name, void* field) {
        AnimControllerLibrary* library = engine.Service<AnimControllerLibrary>();
        AnimControllerRef controller = library ? library->Get(name) : nullptr;
        // On failure the field keeps its earlier value.
        if (!controller) return false;
        *static_cast<AnimControllerRef*>(field) = std::move(controller);
        return true;
    };
}

}  // namespace platform
