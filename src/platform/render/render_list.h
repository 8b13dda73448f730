#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sprite.h"

namespace platform {

class Camera;
class Scene;

/// What the camera sees this frame. World units for positions; pixels for the screen.
struct RenderView {
    /// Camera position in the world, the screen-shake offset included.
    Vec2 center;
    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
    Color background = Color::Black();
    /// The visible rectangle in world units.
    Rect worldRect;

    /// World point to screen pixels (origin top-left, y down).
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const;
    /// Screen pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const;
};

enum class DrawKind : std::uint8_t {
    Sprite,  ///< a textured quad (or an untextured one when `sprite` is empty)
    Line,    ///< a polyline: `linePoints[firstPoint .. firstPoint + pointCount)`, `width` wide
    Point,   ///< a particle: a square `width` wide centred on `corners[0]`
};

/// One thing to draw, in world space, already in draw order within its `RenderList`.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    /// Sorting layer index, order in layer, collection order: the sort key.
    int layer = 0;
    int order = 0;
    std::uint32_t sequence = 0;
    /// Sprite: the world positions of the frame's bottom-left, bottom-right, top-right and top-left
    /// texture corners (a mirrored sprite has them mirrored). Point: `corners[0]` is the centre.
    std::array<Vec2, 4> corners{};
    /// World bounds, used for culling.
    Rect bounds;
    /// Final tint: renderer colour times material colour.
    Color color = Color::White();
    SpriteRef sprite;
    bool flipX = false;
    bool flipY = false;
    /// Material texture offset and white-flash amount (0..1).
    Vec2 textureOffset;
    float flash = 0.0f;
    /// Line width or point size in world units.
    float width = 0.0f;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
};

/// Everything one camera draws in one frame, sorted back to front, invisible items removed.
struct RenderList {
    RenderView view;
    std::vector<DrawItem> items;
    std::vector<Vec2> linePoints;
    /// Items dropped because they lay outside the view.
    int culled = 0;

    void Clear();
    [[nodiscard]] int Count(DrawKind kind) const;
};

/// Collects the draw items of every active, enabled renderer in `scene` (objects in creation
/// order), keeps those that overlap the camera's view (screen shake included) and sorts them by
/// sorting layer, then order in layer, then collection order. Call after the late-frame hooks
/// (render systems are). `out` is cleared first; its memory is reused.
void BuildRenderList(Scene& scene, const Camera& camera, RenderList& out);
[[nodiscard]] RenderList BuildRenderList(Scene& scene, const Camera& camera);

}  // namespace platform
