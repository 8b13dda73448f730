#include "platform/ui/graphic.h"

namespace platform {

void Graphic::Describe(TypeInfo<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b,
            color.a * m_tint.a * Clamp01(groupAlpha)};
}

}  // namespace platform
