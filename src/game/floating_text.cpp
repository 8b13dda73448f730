/*
 * Shows short texts over world positions using copies from the effect pool. The manager takes a
 * copy, hangs it under the menu, fills in its words and position, places it and switches it on
 * last. Being switched on starts the hide timer, and every late update projects the stored world
 * position through the main camera again until the timer switches the copy off.
 */
#include "game/floating_text.h"

#include <vector>

#include "game/instance.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/services/effect_pool.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/menu_manager.h"

void FloatingText::Describe(platform::TypeInfo<FloatingText>& type) {
    type.Field("floatingText", &FloatingText::floatingText)
        .Field("color", &FloatingText::color)
        .Field("showTime", &FloatingText::showTime);
}

void FloatingText::SetText(const std::string& text, platform::Color textColor, platform::Vec2 worldPos) {
    color = textColor;
    floatingText = text;
    currentPos = worldPos;
    // Every text of the copy shows the words; the coloured one is the copy's own, else the last
    // one below it, so a shadow placed before it keeps its own colour.
    const std::vector<platform::Text*> labels = Object().GetComponentsInChildren<platform::Text>(true);
    for (platform::Text* label : labels)
        label->text = floatingText;
    platform::Text* coloured = GetComponent<platform::Text>();
    if (!coloured && !labels.empty()) coloured = labels.back();
    // Null here means that the copy has no Text at all; only the three fields were stored then.
    if (coloured) coloured->color = color;
}

void FloatingText::OnEnable() {
    // Runs at each activation, so a copy reused from the pool gets its full `showTime` again.
    StartSequence(HideLater());
}

void FloatingText::OnLateUpdate() {
    FollowWorldPosition();
}

void FloatingText::FollowWorldPosition() {
    const platform::Camera* camera = platform::Camera::Main(GetScene());
    // Without a main camera the copy keeps its last position, while its hide timer runs on.
    if (!camera) return;
    const platform::Vec3 screen = camera->WorldToScreenPoint({currentPos.x, currentPos.y, 0.0f});
    GetTransform().SetLocalPosition({screen.x, screen.y, 0.0f});
    // Under the menu canvas a copy with a text widget is drawn in the canvas pass, centred there.
    if (auto* rect = GetComponent<platform::RectTransform>()) rect->SetScreenPosition({screen.x, screen.y});
}

platform::Sequence FloatingText::HideLater() {
    co_await platform::WaitForSeconds{showTime};
    // Switched off rather than destroyed, so the copy can be used again.
    Object().SetActive(false);
}

void FloatingTextManager::Describe(platform::TypeInfo<FloatingTextManager>& type) {
    type.Field("FloatingText", &FloatingTextManager::FloatingText);
}

void FloatingTextManager::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, platform::Vec2 ownerPosition) {
    if (!FloatingText) {
        GetLog().Error("Need place FloatingText to GameManage object");
        return;
    }
    // An owner at (3, 2) with the default offset (0, 1) gives (3, 3), which is also the point the
    // copy goes on following.
    const platform::Vec2 w = ownerPosition + para.localTextOffset;
    platform::SceneObject* copy =
        platform::EffectPool::Of(GetScene())
            .Take(FloatingText, {w.x, w.y, 0.0f}, platform::Quat::Identity(), false);
    if (!copy) return;
    ::FloatingText* text = copy->GetComponent<::FloatingText>();
    // The leading `::` above picks the class, because inside the manager plain `FloatingText`
    // names the template field.
    if (!text) {
        GetLog().Error("FloatingTextManager: the template \"" + FloatingText->Name() +
                       "\" carries no FloatingText");
        return;
    }
    // Parented before it is placed, because FollowWorldPosition writes a local position, which
    // counts from the parent.
    if (const MenuManager* menu = MenuManager::Instance.Get()) copy->SetParent(&menu->Object(), false);
    text->SetText(para.message, para.textColor, w);
    // Placed by hand once, so the copy is already on its screen point when it is switched on and
    // need not wait for its next late update.
    text->FollowWorldPosition();
    copy->SetActive(true);
}
