/*
 * Waits for the hero near a door, settles the lock and then raises the door leaf. OnEnable starts
 * CheckCo, which polls HeroInReach every 0.1 s, shows the button and asks OpenGate. When OpenGate
 * agrees, the polling ends and OpenCo moves the leaf to a height measured from oriGatePos, which
 * OnCreate records beforehand. isLocked serves as both the starting setting and the live state.
 */
#include "level/the_gate.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"

void TheGate::Describe(platform::TypeInfo<TheGate>& type) {
    type.Field("gate", &TheGate::gate)
        .Field("speed", &TheGate::speed)
        .Field("moveY", &TheGate::moveY)
        .Field("checkingRadius", &TheGate::checkingRadius)
        .Field("isLocked", &TheGate::isLocked)
        .Field("buttonTrigger", &TheGate::buttonTrigger)
        .Field("statusDoorSr", &TheGate::statusDoorSr)
        .Field("lockedSprite", &TheGate::lockedSprite)
        .Field("openImage", &TheGate::openImage)
        .Field("soundOpen", &TheGate::soundOpen)
        .Field("soundLocked", &TheGate::soundLocked)
        .Field("soundUnlock", &TheGate::soundUnlock)
        .Field("lockMessageText", &TheGate::lockMessage, &FloatingTextParameter::message)
        .Field("lockMessageOffset", &TheGate::lockMessage, &FloatingTextParameter::localTextOffset)
        .Field("lockMessageColor", &TheGate::lockMessage, &FloatingTextParameter::textColor)
        .Field("unlockMessageText", &TheGate::unlockMessage, &FloatingTextParameter::message)
        .Field("unlockMessageOffset", &TheGate::unlockMessage, &FloatingTextParameter::localTextOffset)
        .Field("unlockMessageColor", &TheGate::unlockMessage, &FloatingTextParameter::textColor);
}

void TheGate::OnCreate() {
    // Taken once, before the leaf moves, so an opening that is started again aims for the same
    // height instead of climbing moveY further.
    if (const platform::SceneObject* leaf = gate.Get()) oriGatePos = leaf->GetTransform().Position();
}

void TheGate::OnFirstFrame() {
    ShowLockSign();
    ShowButton(false);
}

void TheGate::OnEnable() {
    // Enabling the gate again must not leave an earlier polling loop or opening running beside the
    // new one.
    StopAllSequences();
    StartSequence(CheckCo());
}

void TheGate::ShowLockSign() {
    if (platform::SpriteRenderer* sign = statusDoorSr.Get())
        sign->sprite = isLocked ? lockedSprite : openImage;
}

void TheGate::ShowButton(bool shown) {
    if (platform::SceneObject* button = buttonTrigger.Get()) button->SetActive(shown);
}

void TheGate::ShowMessage(const FloatingTextParameter& message) {
    const platform::Vec3 p = GetTransform().Position();
    if (FloatingTextManager* texts = FloatingTextManager::Instance.Get())
        texts->ShowText(message, {p.x, p.y});
}

bool TheGate::HeroInReach() {
    const GameManager* manager = GameManager::Instance.Get();
    // Without a manager there is no player mask to search with, so the hero counts as out of
    // reach.
    if (!manager) return false;
    const platform::Vec3 p = GetTransform().Position();
    return platform::PhysicsWorld::Install(GetScene())
               .OverlapCircle({p.x, p.y}, checkingRadius, manager->playerLayer) != nullptr;
}

bool TheGate::OpenGate() {
    if (!isLocked) return true;
    GameManager* manager = GameManager::Instance.Get();
    if (!manager || !manager->hasKey) {
        SoundManager::PlaySfx(soundLocked);
        ShowMessage(lockMessage);
        return false;
    }
    manager->isHasKey(false);
    // Later calls now return at the first test, so this gate takes one key and stays open to the
    // hero after a restart of CheckCo.
    isLocked = false;
    ShowLockSign();
    SoundManager::PlaySfx(soundUnlock);
    ShowMessage(unlockMessage);
    return true;
}

platform::Sequence TheGate::CheckCo() {
    co_await platform::WaitForSeconds{0.1f};
    while (true) {
        if (HeroInReach()) {
            ShowButton(true);
            if (OpenGate()) break;
            // Refused: ask again only after the hero has gone away and come back.
            while (HeroInReach())
                co_await platform::WaitForSeconds{0.1f};
            ShowButton(false);
        }
        co_await platform::WaitForSeconds{0.1f};
    }
    // Set before OpenCo's one-second wait, so IsOpening is already true while the leaf is still at
    // rest.
    m_opening = true;
    ShowButton(false);
    co_await OpenCo();
}

platform::Sequence TheGate::OpenCo() {
    co_await platform::WaitForSeconds{1.0f};
    SoundManager::PlaySfx(soundOpen);
    // A leaf that starts at y = 2 with moveY 3 aims for y = 5; at 2 units/s that takes about 1.5 s
    // after the initial wait.
    const platform::Vec3 target{oriGatePos.x, oriGatePos.y + moveY, 0.0f};
    // The leaf is looked up again after each frame's wait, so the loop ends if it has gone in the
    // meantime.
    while (platform::SceneObject* leaf = gate.Get()) {
        platform::Transform& t = leaf->GetTransform();
        // Scaling by frame time keeps the speed steady: 2 units/s over a 0.02 s frame is a step of
        // 0.04.
        platform::Vec3 p = platform::MoveTowards(t.Position(), target, speed * Time().DeltaTime());
        p.z = 0.0f;
        t.SetPosition(p);
        if (platform::Distance(p, target) < 0.01f) break;
        co_await platform::NextFrame{};
    }
    ShowButton(false);
}
