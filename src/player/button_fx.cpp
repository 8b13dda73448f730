/*
 * Gives buttons two kinds of feedback. One class spawns an effect where the click happened and,
 * after a delay, sends a named message to another object; the other mirrors pointer enter and exit
 * into an animator bool. Both skip references that are not set.
 */
#include "player/button_fx.h"

#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

void BtnShowDartHitFX::Describe(platform::TypeInfo<BtnShowDartHitFX>& type) {
    type.Field("dartFX", &BtnShowDartHitFX::dartFX)
        .Field("targetScript", &BtnShowDartHitFX::targetScript)
        .Field("timeCallFunction", &BtnShowDartHitFX::timeCallFunction)
        .Field("functionCall", &BtnShowDartHitFX::functionCall)
        .Op("OnClick", &BtnShowDartHitFX::OnClick)
        .Op("CallFunction", &BtnShowDartHitFX::CallFunction);
}

void BtnShowDartHitFX::OnFirstFrame() {
    if (auto* button = GetComponent<platform::Button>())
        button->AddClickListener(*this, [this] { OnClick(); });
}

void BtnShowDartHitFX::OnClick() {
    if (dartFX) {
        const platform::UiSystem* ui = platform::UiSystem::Of(GetScene());
        // Prefers the position of the UI event being handled; the mouse position serves when
        // OnClick runs with no current event.
        const platform::Vec2 touch =
            ui && ui->CurrentEvent() ? ui->CurrentEvent()->position : GetInput().MousePosition();
        if (platform::SceneObject* fx = GetScene().InstantiateUnder(*dartFX, Object())) {
            // The canvas works in screen pixels, so the raw touch is where the hit shows.
            if (auto* rect = fx->GetComponent<platform::RectTransform>())
                rect->SetScreenPosition(touch);
            else
                fx->GetTransform().SetPosition({touch.x, touch.y, 0.0f});
        }
    }
    // Dropping the pending call first leaves one message per burst: with a 0.25 s delay, clicks at
    // 0 s and 0.1 s send a single message at about 0.35 s.
    CancelInvoke();
    Invoke("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    // The target is resolved when the delay ends, not at the click, so a reference that is empty
    // by then just sends nothing.
    if (platform::SceneObject* receiver = targetScript.Get()) receiver->SendMessage(functionCall);
}

// Disabling the button during the delay discards the message instead of letting it arrive later.
void BtnShowDartHitFX::OnDisable() {
    CancelInvoke();
}

void BtnPressFX::Describe(platform::TypeInfo<BtnPressFX>& type) {
    type.Field("btnAnim", &BtnPressFX::btnAnim);
}

void BtnPressFX::OnPointerEnter(const platform::PointerEventData& /*event*/) {
    if (platform::AnimatorComponent* anim = btnAnim.Get()) anim->SetBool("holding", true);
}

void BtnPressFX::OnPointerExit(const platform::PointerEventData& /*event*/) {
    if (platform::AnimatorComponent* anim = btnAnim.Get()) anim->SetBool("holding", false);
}
