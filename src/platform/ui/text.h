#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {

/// A line (or lines, split at '\n') of text in the widget's rectangle. The backend picks the font
/// and measures; this widget says what, how big and where. Like every graphic it is a raycast
/// target by default, so a label on a button passes its presses to the button.
class Text final : public Graphic {
public:
    std::string text;
    /// Reference pixels (scaled with the canvas).
    float fontSize = 24.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Describe(TypeInfo<Text>& type);

    void AddDraws(UiDrawList& out, const Rect& rect, float scale, float groupAlpha) const override;
};

}  // namespace platform
