/*
 * Polls for the hero around a sign and reacts when the hero enters or leaves. OnFirstFrame hides
 * the picture, the text and the chosen button, then starts the repeating CheckPlayerInRange. That
 * check compares HeroInArea with playerInArea and, on a change, fades the picture and switches the
 * text. The first entry may also start SpawnDartHelperInvoke, a second repeating call that keeps
 * one pickup available. Both repeating calls go by name, so those names must stay registered in
 * Describe.
 */
#include "ui/information_sign.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "level/item_type.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/fade.h"
#include "player/controller_input.h"

void InformationSign::Describe(platform::TypeInfo<InformationSign>& type) {
    type.Field("activeButton", &InformationSign::activeButton, {"None", "Jump", "Weapon", "Dash"})
        .Field("detectZone", &InformationSign::detectZone, {"Circle", "Box"})
        .Field("radius", &InformationSign::radius)
        .Field("detectHigh", &InformationSign::detectHigh)
        .Field("sound", &InformationSign::sound)
        .Field("spriteRenderer", &InformationSign::spriteRenderer)
        .Field("inforContainer", &InformationSign::inforContainer)
        .Field("mobileTut", &InformationSign::mobileTut)
        .Field("windowsTut", &InformationSign::windowsTut)
        .Field("spawnItem", &InformationSign::spawnItem)
        .Field("item", &InformationSign::item)
        .Field("spawnDelay", &InformationSign::spawnDelay)
        .Field("localOffset", &InformationSign::localOffset)
        .Op("CheckPlayerInRange", &InformationSign::CheckPlayerInRange)
        .Op("SpawnDartHelperInvoke", &InformationSign::SpawnDartHelperInvoke);
}

void InformationSign::OnFirstFrame() {
    if (platform::SceneObject* touch = mobileTut.Get()) touch->SetActive(true);
    if (platform::SceneObject* keys = windowsTut.Get()) keys->SetActive(false);
    TurnButton(false);
    // Falls back to the renderer on this object when none was assigned.
    if (!spriteRenderer) spriteRenderer = GetComponent<platform::SpriteRenderer>();
    if (platform::SpriteRenderer* picture = spriteRenderer.Get()) {
        // The original colour must be saved before the picture is made transparent, as it is the
        // target of the fade in. The transparent one keeps the same red, green and blue, so a fade
        // changes alpha alone.
        oriColor = picture->color;
        colorTransparent = {oriColor.r, oriColor.g, oriColor.b, 0.0f};
        picture->color = colorTransparent;
    }
    if (platform::SceneObject* text = inforContainer.Get()) text->SetActive(false);
    InvokeRepeating("CheckPlayerInRange", 1.0f, 0.1f);
}

void InformationSign::TurnButton(bool on) {
    ControllerInput* input = ControllerInput::Instance.Get();
    if (!input) return;
    switch (activeButton) {
        case SetButton::Jump:
            input->TurnJump(on);
            break;
        case SetButton::Dash:
            input->TurnDash(on);
            break;
        // A weapon sign governs two buttons, ranged and melee, and switches them together.
        case SetButton::Weapon:
            input->TurnRange(on);
            input->TurnMelee(on);
            break;
        case SetButton::None:
            break;
    }
}

bool InformationSign::HeroInArea() {
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager) return false;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    const platform::Vec2 centre = GetTransform().Position().xy();
    // The box is centred on the sign, so the default height of 3 reaches 1.5 units up and 1.5
    // down.
    if (detectZone == DetectZone::Box)
        return world.OverlapBox(centre, {1.0f, detectHigh}, 0.0f, manager->playerLayer) != nullptr;
    return world.OverlapCircle(centre, radius, manager->playerLayer) != nullptr;
}

void InformationSign::CheckPlayerInRange() {
    // While the sign is inactive the check leaves playerInArea as it was, so a change is handled
    // at the first check after it becomes active again.
    if (!Object().ActiveInHierarchy()) return;
    const bool found = HeroInArea();
    // Acts on the change alone. The check runs ten times a second, and without playerInArea the
    // sound and the fade would restart on every one while the hero stands here.
    if (found && !playerInArea) {
        SoundManager::PlaySfx(sound);
        if (platform::SpriteRenderer* picture = spriteRenderer.Get())
            StartSequence(
                platform::Fade(platform::Ref<platform::ColorTarget>(picture), oriColor, kFadeSeconds));
        if (platform::SceneObject* text = inforContainer.Get()) text->SetActive(true);
        // Once read, the button stays.
        TurnButton(true);
        // isSpawning is not cleared when the hero leaves, so later visits do not start a second
        // timer and the first keeps running.
        if (spawnItem && !isSpawning && item) {
            isSpawning = true;
            InvokeRepeating("SpawnDartHelperInvoke", 0.0f, spawnDelay);
        }
        playerInArea = true;
    } else if (!found && playerInArea) {
        if (platform::SpriteRenderer* picture = spriteRenderer.Get())
            StartSequence(platform::Fade(platform::Ref<platform::ColorTarget>(picture), colorTransparent,
                                         kFadeSeconds));
        if (platform::SceneObject* text = inforContainer.Get()) text->SetActive(false);
        playerInArea = false;
    }
}

void InformationSign::SpawnDartHelperInvoke() {
    const ItemType* last = currentItemAvailable.Get();
    // One pickup at a time: while the last is still active this tick does nothing. After it is
    // taken, the next tick replaces it, at most spawnDelay later (2 s by default).
    if (last && last->Object().ActiveInHierarchy()) return;
    if (!item) return;
    const platform::Vec3 at = GetTransform().Position() + platform::Vec3{localOffset.x, localOffset.y, 0.0f};
    platform::SceneObject* copy = GetScene().Instantiate(*item, at);
    ItemType* pickup = copy ? copy->GetComponent<ItemType>() : nullptr;
    if (pickup) pickup->Init(true, {0.0f, 5.0f});
    // A null pickup empties the reference, so the next tick tries again.
    currentItemAvailable = pickup;
}
