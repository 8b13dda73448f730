#pragma once

namespace platform {

class TypeRegistry;

/// Registers the user-interface widgets: "Canvas", "RectTransform", "Graphic" (abstract), "Image",
/// "Text", "Button", "CanvasGroup", "EventBinding", "Slider". Call once at start-up, before any
/// content is loaded.
void RegisterUiWidgetTypes(TypeRegistry& registry);

}  // namespace platform
