#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {

/// The rectangle of a widget inside its parent's rectangle. UI space is the screen's: origin at the
/// top-left, x right, y DOWN, in reference pixels of the canvas (`Canvas::referenceResolution`),
/// which the canvas scales to the real screen.
///
/// Anchors are fractions of the parent's rectangle ((0, 0) its top-left corner, (1, 1) its
/// bottom-right). When `anchorMin` equals `anchorMax` the widget is pinned to that point and `size`
/// is its whole size; when they differ it stretches with the parent and `size` is added to the span
/// between them (so (0, 0) fills it exactly). `pivot` is the point of the widget's own rectangle
/// (same convention) that sits at the anchor point plus `anchoredPosition`. The object's local
/// scale (x, y) scales the rectangle about the pivot, and its children with it; rotation is ignored.
/// An object under a canvas without a RectTransform fills its parent's rectangle.
class RectTransform final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Reference pixels from the anchor point to the pivot.
    Vec2 anchoredPosition;
    /// Reference pixels: the size when the anchors meet, else what is added to their span.
    Vec2 size{100.0f, 100.0f};

    static void Describe(TypeInfo<RectTransform>& type);

    /// This rectangle in screen pixels, given the parent's rectangle in screen pixels and the
    /// canvas scale (screen pixels per reference pixel).
    [[nodiscard]] Rect Layout(const Rect& parentRect, float scale) const;
    /// The rectangle on screen now (pixels, y down); the screen itself when not under a canvas.
    [[nodiscard]] Rect ScreenRect() const;
    /// Moves the widget so that its pivot sits on `screenPoint` (pixels, y down), whatever its
    /// anchors: what a touch position or a world point converted to the screen gives.
    void SetScreenPosition(Vec2 screenPoint);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace platform
