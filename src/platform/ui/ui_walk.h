#pragma once

#include <functional>

#include "platform/math/vec.h"

namespace platform {

class Canvas;
class SceneObject;
class UiSystem;
struct UiParts;

/// One object of a canvas as drawing and hit testing see it.
struct UiNode {
    SceneObject* object = nullptr;
    /// Its widget components, or null when it has none.
    const UiParts* parts = nullptr;
    /// Screen pixels, y down.
    Rect rect;
    /// Screen pixels per reference pixel.
    float scale = 1.0f;
    /// Product of the enabled panel groups' opacities at and above it.
    float alpha = 1.0f;
    /// Every enabled panel group at and above it takes pointers.
    bool blocksRaycasts = true;
};

/// Visits the active objects under `canvas` (its own object first), parents before children and
/// children in order, with their layout for a screen of `screenSize` pixels and their widget
/// components as `ui` knows them. Objects the visitor
/// creates or destroys are not seen in this walk.
void WalkCanvas(const Canvas& canvas, const UiSystem& ui, Vec2 screenSize,
                const std::function<void(const UiNode&)>& visit);

}  // namespace platform
