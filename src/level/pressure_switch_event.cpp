/*
 * Turns a landing into an on message, and for the hero into an off message later. StandOnEvent
 * starts the press sequence, which sets the shared state through Switch; OnUpdate reads that state
 * each frame to slide the optional target. The target's two end points are computed once, on the
 * first frame.
 */
#include "level/pressure_switch_event.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "player/player.h"

void PressureSwitchEvent::Describe(platform::TypeInfo<PressureSwitchEvent>& type) {
    type.Field("moveTarget", &PressureSwitchEvent::moveTarget)
        .Field("target", &PressureSwitchEvent::target)
        .Field("localActive", &PressureSwitchEvent::localActive)
        .Field("localDisactive", &PressureSwitchEvent::localDisactive)
        .Field("moveSpeedA", &PressureSwitchEvent::moveSpeedA)
        .Field("moveSpeedD", &PressureSwitchEvent::moveSpeedD)
        .Field("targetObject", &PressureSwitchEvent::targetObject)
        .Field("eventOnMessage", &PressureSwitchEvent::eventOnMessage)
        .Field("eventOffMessage", &PressureSwitchEvent::eventOffMessage)
        .Field("soundOn", &PressureSwitchEvent::soundOn)
        .Field("soundOff", &PressureSwitchEvent::soundOff)
        .Op("StandOnEvent", &PressureSwitchEvent::StandOnEvent);
}

void PressureSwitchEvent::OnFirstFrame() {
    anim = GetComponent<platform::AnimatorComponent>();
    if (platform::SceneObject* t = target.Get()) {
        // Both end points are measured from where the target was placed, before it is moved to the
        // off point. A target at (10, 5) with the default off offset (1, 1) goes to (11, 6) at
        // once, even when moveTarget is false.
        const platform::Vec3 p = t->GetTransform().Position();
        targetA = p + platform::Vec3{localActive.x, localActive.y, 0.0f};
        targetD = p + platform::Vec3{localDisactive.x, localDisactive.y, 0.0f};
        t->GetTransform().SetPosition(targetD);
    }
}

void PressureSwitchEvent::OnUpdate() {
    if (!moveTarget) return;
    const float dt = Time().DeltaTime();
    // 0 is the off point and 1 the on point. With the default speeds the way on takes one second
    // and the way back a third of one; a change of state midway reverses from the current
    // fraction.
    movePercent = std::clamp(movePercent + (state ? moveSpeedA * dt : -moveSpeedD * dt), 0.0f, 1.0f);
    if (platform::SceneObject* t = target.Get())
        t->GetTransform().SetPosition(platform::Lerp(targetD, targetA, movePercent));
}

void PressureSwitchEvent::StandOnEvent(platform::SceneObject* instigator) {
    // A resting crate calls this every frame, so without this test each frame would start another
    // sequence. A crate that arrives while the hero holds the switch is ignored until the release;
    // its next call then presses it again.
    if (state) return;
    StartSequence(PressCo(instigator && instigator->GetComponent<::Player>()));
}

void PressureSwitchEvent::Switch(bool on) {
    state = on;
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool("state", on);
    if (platform::SceneObject* receiver = targetObject.Get())
        receiver->SendMessage(on ? eventOnMessage : eventOffMessage);
    else
        GetLog().Warning("NEED SET TARGET TO THIS: " + Object().Name());
    SoundManager::PlaySfx(on ? soundOn : soundOff);
}

platform::Sequence PressureSwitchEvent::PressCo(bool isPlayer) {
    Switch(true);
    // Ending here leaves state true, so later landings are ignored and no off message follows.
    if (!isPlayer) co_return;
    // Wherever the hero goes while it stays on the ground, the switch stays down; a jump or a fall
    // releases it.
    while (true) {
        // Looked up anew each frame, so a missing manager or hero also releases the switch instead
        // of holding it down.
        const GameManager* manager = GameManager::Instance.Get();
        const ::Player* hero = manager ? manager->Player() : nullptr;
        if (!hero || !hero->isGrounded()) break;
        co_await platform::NextFrame{};
    }
    Switch(false);
}
