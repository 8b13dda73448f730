#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {

class SceneObject;

/// The root of a screen-space user interface, drawn over the world. Its rectangle is the whole
/// screen; everything below it is laid out in reference pixels and scaled to the screen by one
/// factor: the screen's width ratio and height ratio to `referenceResolution`, blended
/// geometrically by `matchWidthOrHeight` (0 follows the width, 1 the height). At 1280 x 720 the
/// factor is 1; at 1920 x 1080 it is 1.5 whatever the match.
///
/// Canvases draw in `sortOrder` (higher on top), then in the order they were enabled. A canvas
/// inside another canvas is part of the outer one. Enabling a canvas installs the scene's
/// `UiSystem`, which dispatches the pointers.
class Canvas final : public Behaviour {
public:
    /// Reference pixels the layout is designed for (> 0 in both).
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    static void Describe(TypeInfo<Canvas>& type);

    /// Screen pixels per reference pixel for a screen of `screenSize` pixels.
    [[nodiscard]] float ScaleFor(Vec2 screenSize) const;
    /// The same for the engine's screen now.
    [[nodiscard]] float ScaleFactor() const;
    /// The engine's screen size in pixels.
    [[nodiscard]] Vec2 ScreenSize() const;
    /// Screen pixels to reference pixels (both y down, origin top-left).
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screenPoint) const;

    /// The outermost canvas at or above `object`, or null.
    [[nodiscard]] static Canvas* RootOf(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
