#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// The menus' dart-throw press effect: a press on a `DartButtonUI` throws a dart at the touch, and
/// the button's action runs when the dart has landed. One dart flies at a time; presses meanwhile
/// are ignored. One per menu scene.
class DartButtonManager final : public platform::Behaviour {
public:
    static inline platform::Ref<DartButtonManager> Instance;

    /// A callback run when the current dart effect ends; dropped unrun once its owner is gone.
    struct OnActionButton {
        platform::Ref<platform::Behaviour> owner;
        std::function<void()> call;
    };
    /// The actions waiting for the current dart. Kept on the scene's manager rather than in static
    /// storage, so a scene switch cannot leave callbacks into dead buttons behind.
    std::vector<OnActionButton> ActionButton;
    /// The dart effect; without one the action runs on the next frame.
    platform::TemplateRef dartUiFx;
    /// A dart effect is in flight.
    bool isWorking = false;

    static void Describe(platform::TypeInfo<DartButtonManager>& type);

    /// Throws the dart at the latest touch (screen to world by the main camera). False while one
    /// is in flight.
    bool SpawnDartFX();
    /// The dart has landed: ready for the next, and every waiting action runs.
    void CallButtonAction();

protected:
    void OnCreate() override;
};

/// A button whose action waits for the thrown dart: when it lands, `message` goes to `target` with
/// `setValue` as its argument.
class DartButtonUI final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> target;
    std::string message = "Message";
    bool setValue = false;

    static void Describe(platform::TypeInfo<DartButtonUI>& type);

    void OnClick();
    void CallFunction();

protected:
    void OnFirstFrame() override;
};

/// The thrown dart itself. Its animation calls `Hit` on landing; it removes itself shortly after,
/// and its going away releases the waiting actions.
class DartChooseUiFx final : public platform::Behaviour {
public:
    float callFunctionDelay = 0.15f;
    platform::TemplateRef hitFX;
    platform::AudioClipRef startSound;
    platform::AudioClipRef hitSound;

    static void Describe(platform::TypeInfo<DartChooseUiFx>& type);

    void Hit();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
