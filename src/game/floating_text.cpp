#include "game/floating_text.h"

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
    if (platform::Text* label = GetComponent<platform::Text>()) {
        label->text = floatingText;
        label->color = color;
    }
}

void FloatingText::OnEnable() {
    StartSequence(HideLater());
}

void FloatingText::OnLateUpdate() {
    FollowWorldPosition();
}

void FloatingText::FollowWorldPosition() {
    const platform::Camera* camera = platform::Camera::Main(GetScene());
    if (!camera) return;
    const platform::Vec3 screen = camera->WorldToScreenPoint({currentPos.x, currentPos.y, 0.0f});
    GetTransform().SetLocalPosition({screen.x, screen.y, 0.0f});
    // Under the menu canvas a copy with a text widget is drawn in the canvas pass, centred there.
    if (auto* rect = GetComponent<platform::RectTransform>()) rect->SetScreenPosition({screen.x, screen.y});
}

platform::Sequence FloatingText::HideLater() {
    co_await platform::WaitForSeconds{showTime};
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
    const platform::Vec2 w = ownerPosition + para.localTextOffset;
    platform::SceneObject* copy =
        platform::EffectPool::Of(GetScene())
            .Take(FloatingText, {w.x, w.y, 0.0f}, platform::Quat::Identity(), false);
    if (!copy) return;
    ::FloatingText* text = copy->GetComponent<::FloatingText>();
    if (!text) {
        GetLog().Error("FloatingTextManager: the template \"" + FloatingText->Name() +
                       "\" carries no FloatingText");
        return;
    }
    if (const MenuManager* menu = MenuManager::Instance.Get()) copy->SetParent(&menu->Object(), false);
    text->SetText(para.message, para.textColor, w);
    text->FollowWorldPosition();
    copy->SetActive(true);
}
