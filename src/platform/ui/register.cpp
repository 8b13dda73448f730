/*
 * Enters the widget classes in the type registry under fixed names.
 */
#include "platform/ui/register.h"

#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterUiWidgetTypes(TypeRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Graphic>("Graphic");
    // Image and Text derive from Graphic and pass it as the second type argument. The string is
    // the registered name, kept apart from the class name, so renaming a class in code need not
    // change it.
    registry.Register<Image, Graphic>("Image");
    registry.Register<Text, Graphic>("Text");
    registry.Register<Button>("Button");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<EventBinding>("EventBinding");
    registry.Register<Slider>("Slider");
}

}  // namespace platform
