/*
 * Turns a text widget into a single draw item, or into none when nothing would be visible, copying
 * the string so that the item does not depend on the widget's own.
 */
#include "platform/ui/text.h"

#include "platform/core/scene_object.h"

namespace platform {

void Text::Describe(TypeInfo<Text>& type) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                "LowerLeft", "LowerCenter", "LowerRight"});
}

void Text::AddDraws(UiDrawList& out, const Rect& rect, float scale, float groupAlpha) const {
    const Color c = DrawColor(groupAlpha);
    if (text.empty() || c.a <= 0.0f || fontSize <= 0.0f) return;
    UiDrawItem& item = out.items.emplace_back();
    item.kind = UiDrawKind::Text;
    item.rect = rect;
    item.color = c;
    item.text = text;
    // Reference pixels become screen pixels: a size of 24 at scale 1.5 is drawn 36 high.
    item.fontSize = fontSize * scale;
    item.alignment = alignment;
    item.source = &Object();
}

}  // namespace platform
