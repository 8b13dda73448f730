/*
 * Combines a widget's own colour with its button tint and group opacity, and keeps the graphic
 * attached to the scene's UI system from creation to destruction.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Graphic::Describe(TypeInfo<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    // Only the group's alpha is clamped. Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give
    // 0.2.
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b,
            color.a * m_tint.a * Clamp01(groupAlpha)};
}

void Graphic::OnCreate() {
    UiSystem::Install(GetScene()).Attach(*this);
}

void Graphic::OnDestroy() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Detach(*this);
}

}  // namespace platform
