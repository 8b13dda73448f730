/*
 * Runs a dodge button that must rest between uses. A press or the dodge key starts a countdown and
 * sends the dodge through ControllerInput; allowWork stays false until the countdown ends, while
 * canUse tells whether the button takes touches. OnUpdate refreshes both, so a press is judged by
 * the values of the latest update.
 */
#include "player/cooldown_btn.h"

#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "player/controller_input.h"

void CooldownBtn::Describe(platform::TypeInfo<CooldownBtn>& type) {
    type.Field("coolDown", &CooldownBtn::coolDown)
        .Field("image", &CooldownBtn::image)
        .Field("btn", &CooldownBtn::btn)
        .Field("canvasGroup", &CooldownBtn::canvasGroup)
        .Op("OnBtnPress", &CooldownBtn::OnBtnPress);
}

void CooldownBtn::OnFirstFrame() {
    if (!btn) btn = GetComponent<platform::Button>();
    if (!image) image = GetComponentInChildren<platform::Image>();
    if (!canvasGroup) canvasGroup = GetComponent<platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &Object().AddComponent<platform::CanvasGroup>();
    reduceTime = GlobalValue::UpgradeItemPower("doggeRecharge");
    // The upgrade is subtracted from the field itself, so this must run once per instance. A
    // coolDown of 3 with an upgrade of 0.5 rests 2.5 s from then on.
    coolDown -= reduceTime;
}

void CooldownBtn::OnBtnPress() {
    if (canUse && allowWork) StartCooldown();
}

void CooldownBtn::StartCooldown() {
    // Closed at once because canUse stays true until the next refresh; a second press before then
    // would otherwise dodge again.
    allowWork = false;
    coolDownCounter = coolDown;
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->Dogge();
}

void CooldownBtn::OnUpdate() {
    const float dt = Time().DeltaTime();
    if (allowWork) {
        holdCounter -= dt;
    } else {
        coolDownCounter -= dt;
        if (coolDownCounter <= 0.0f) allowWork = true;
    }
    // The key always dodges, but like a press it starts the rest only while the button itself can
    // be used; a button that takes no touches does not rest.
    if (allowWork && GetInput().GetKeyDown(DefaultValueKeyboard::Active().keyDogge)) {
        if (canUse) {
            StartCooldown();
        } else if (ControllerInput* input = ControllerInput::Instance.Get()) {
            input->Dogge();
        }
    }

    // With a rest of 2 s and 0.5 s left the fill is 0.75. The counter can end slightly below zero,
    // which the clamp keeps at full.
    if (platform::Image* fill = image.Get())
        fill->fillAmount =
            coolDown > 0.0f ? platform::Clamp01((coolDown - coolDownCounter) / coolDown) : 1.0f;
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = coolDownCounter <= 0.0f;
        // blocksRaycasts is only read here, so clearing it elsewhere makes the button unusable
        // even when the rest is over.
        canUse = group->interactable && group->blocksRaycasts;
    } else {
        canUse = coolDownCounter <= 0.0f;
    }
}

void CooldownBtn::OnDisable() {
    // Hidden for a death or the continue offer: the next life starts with the dodge ready.
    const GameManager* manager = GameManager::Instance.Get();
    // allowWork may still be false here; the next update finds the counter spent and sets it. In
    // other states the remaining rest is kept.
    if (manager && (manager->State == GameState::Waiting || manager->State == GameState::Dead))
        coolDownCounter = 0.0f;
}
