/*
 * Holds a menu button's action back until a thrown effect object has been destroyed. A click goes
 * through `DartButtonUI::OnClick` to `SpawnDartFX`, and an accepted press then queues a callback
 * on the manager. The effect's `OnDestroy` calls `CallButtonAction`, which opens the gate again
 * and runs the queue. `isWorking` is that gate: after an accepted press, either the effect's end
 * or the delayed `Invoke` has to reach `CallButtonAction` before another press can be taken.
 */
#include "player/dart_button.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/screen_shake.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

void DartButtonManager::Describe(platform::TypeInfo<DartButtonManager>& type) {
    type.Field("dartUiFx", &DartButtonManager::dartUiFx)
        .Op("CallButtonAction", &DartButtonManager::CallButtonAction);
}

void DartButtonManager::OnCreate() {
    Instance = this;
}

bool DartButtonManager::SpawnDartFX() {
    if (isWorking) return false;
    isWorking = true;
    if (!dartUiFx) {
        // Nothing to throw: the action still runs, a frame later, like a dart that lands at once; a
        // second press before then is ignored like one during a flight.
        Invoke("CallButtonAction", 0.0f);
        // True although nothing was spawned, so `OnClick` still queues its action for the delayed
        // call.
        return true;
    }
    const platform::UiSystem* ui = platform::UiSystem::Of(GetScene());
    const platform::Vec2 touch =
        ui && ui->CurrentEvent() ? ui->CurrentEvent()->position : GetInput().MousePosition();
    platform::Vec3 at{touch.x, touch.y, 0.0f};
    // Without a main camera the raw screen coordinates serve as the world position. With one, z is
    // set back to 0 so the dart lies in the 2D plane whatever depth the conversion returns.
    if (const platform::Camera* camera = platform::Camera::Main(GetScene())) {
        at = camera->ScreenToWorldPoint({touch.x, touch.y, 0.0f});
        at.z = 0.0f;
    }
    GetScene().Instantiate(*dartUiFx, at);
    return true;
}

void DartButtonManager::CallButtonAction() {
    // Cleared before the callbacks run, so an action may itself start the next dart.
    isWorking = false;
    // Each action takes itself off the list as it runs.
    const std::vector<OnActionButton> waiting = ActionButton;
    // An action may destroy this manager, for example by switching scenes. The local copy of the
    // list survives that, and the guard stops the loop before a member is touched.
    const platform::Ref<DartButtonManager> self = this;
    for (const OnActionButton& action : waiting) {
        if (!self) return;
        // Tested right before each call because an earlier action may have destroyed this owner,
        // and the callback captures a raw `this`.
        if (action.owner) action.call();
    }
    if (self) std::erase_if(ActionButton, [](const OnActionButton& a) { return !a.owner; });
}

void DartButtonUI::Describe(platform::TypeInfo<DartButtonUI>& type) {
    type.Field("target", &DartButtonUI::target)
        .Field("message", &DartButtonUI::message)
        .Field("setValue", &DartButtonUI::setValue)
        .Op("OnClick", &DartButtonUI::OnClick)
        .Op("CallFunction", &DartButtonUI::CallFunction);
}

void DartButtonUI::OnFirstFrame() {
    if (auto* button = GetComponent<platform::Button>())
        button->AddClickListener(*this, [this] { OnClick(); });
}

void DartButtonUI::OnClick() {
    DartButtonManager* manager = DartButtonManager::Instance.Get();
    // A refused press leaves the queue untouched, so a double click still yields one action.
    if (!manager || !manager->SpawnDartFX()) return;
    manager->ActionButton.push_back({this, [this] { CallFunction(); }});
}

void DartButtonUI::CallFunction() {
    if (DartButtonManager* manager = DartButtonManager::Instance.Get()) {
        // Taken off before the message goes out, so a direct call of this operation also cancels
        // the pending one. The lambda being run belongs to the copy in `CallButtonAction`, so
        // erasing the entry does not destroy it mid-call.
        std::erase_if(manager->ActionButton,
                      [this](const DartButtonManager::OnActionButton& a) { return a.owner.Get() == this; });
    }
    if (platform::SceneObject* receiver = target.Get()) receiver->SendMessage(message, setValue);
}

void DartChooseUiFx::Describe(platform::TypeInfo<DartChooseUiFx>& type) {
    type.Field("callFunctionDelay", &DartChooseUiFx::callFunctionDelay)
        .Field("hitFX", &DartChooseUiFx::hitFX)
        .Field("startSound", &DartChooseUiFx::startSound)
        .Field("hitSound", &DartChooseUiFx::hitSound)
        .Op("Hit", &DartChooseUiFx::Hit);
}

void DartChooseUiFx::OnCreate() {
    SoundManager::PlaySfx(startSound, 0.6f);
}

void DartChooseUiFx::Hit() {
    SoundManager::PlaySfx(hitSound, 0.6f);
    if (hitFX) GetScene().Instantiate(*hitFX, GetTransform().Position());
    platform::ScreenShake(GetScene(), 0.1f, 60.0f, 1.0f);
    // The delay is the pause between the hit and the button's action, since `OnDestroy` is what
    // releases the queue.
    GetScene().Destroy(Object(), callFunctionDelay);
}

void DartChooseUiFx::OnDestroy() {
    // Also runs when the scene unloads; the manager may be gone by then.
    if (DartButtonManager* manager = DartButtonManager::Instance.Get()) manager->CallButtonAction();
}
