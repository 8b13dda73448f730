#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace platform {

class Scene;
class SceneObject;

/// How a text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One corner of a UI triangle: a screen position (pixels, origin top-left, y down) and where it
/// samples the sprite frame (0..1 across the frame, (0, 0) its top-left corner).
struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

enum class UiDrawKind : std::uint8_t {
    /// Triangles: `vertices[firstVertex .. firstVertex + vertexCount)`, three per triangle, textured
    /// with `sprite` (a flat `color` when empty) and tinted by `color`.
    Mesh,
    /// `text` in `rect`, `fontSize` pixels high, placed by `alignment`, in `color`.
    Text,
};

/// One thing to draw over the world, in draw order (later on top).
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Mesh;
    /// The widget's rectangle in screen pixels (a filled image draws only part of it).
    Rect rect;
    /// Final colour: the widget's colour times its button tint times the panel groups' opacity.
    Color color = Color::White();
    SpriteRef sprite;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::string text;
    /// Screen pixels.
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// The widget's object (tests and tools find items by it).
    Ref<SceneObject> source;
};

/// Everything the canvases of a scene draw in one frame, in screen space.
struct UiDrawList {
    int screenWidth = 1280;
    int screenHeight = 720;
    std::vector<UiDrawItem> items;
    std::vector<UiVertex> vertices;

    void Clear();
    /// Adds a quad as two triangles; `uv` is the part of the sprite frame it shows.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const SpriteRef& sprite, SceneObject* source);
    /// Adds a triangle fan around `center` through `rim` (at least two points), with the uvs that
    /// map `frame` (the widget's rectangle) onto the whole sprite frame.
    void AddFan(Vec2 center, std::span<const Vec2> rim, const Rect& frame, Color color,
                const SpriteRef& sprite, SceneObject* source);
    /// The first item drawn for `object`, or null.
    [[nodiscard]] const UiDrawItem* Find(const SceneObject& object) const;
};

/// Collects what every enabled canvas of `scene` draws now: active objects only, enabled widgets
/// only, nothing fully transparent. Canvases in sort order, each walked parent before children and
/// children in order. Legal at any time on the game thread; a backend calls it after the world has
/// been drawn (render systems run after the late-frame hooks). `out` is cleared first; its memory
/// is reused.
void BuildUiDrawList(Scene& scene, UiDrawList& out);
[[nodiscard]] UiDrawList BuildUiDrawList(Scene& scene);

}  // namespace platform
