#pragma once

#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"

namespace platform {

/// A polyline of constant width (ropes, threads, lasers, guide lines).
class LineRenderer final : public Renderer {
public:
    enum class TextureMode { Stretch = 0, Tile = 1 };

    /// World points when `useWorldSpace`, else points in the object's own space.
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    /// World units.
    float width = 0.1f;
    Color color = Color::White();
    /// Extra vertices a backend may use to round corners (0 = sharp).
    int cornerVertices = 0;
    TextureMode textureMode = TextureMode::Stretch;

    static void Describe(TypeInfo<LineRenderer>& type);

    [[nodiscard]] int PositionCount() const { return static_cast<int>(points.size()); }
    /// Grows (new points at the origin) or shrinks the point list; negative counts as 0.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, Vec3 point);
    [[nodiscard]] Vec3 GetPosition(int index) const;
    /// The points in world space.
    [[nodiscard]] std::vector<Vec2> WorldPoints() const;

    void CollectDraws(DrawSink& sink) const override;
    [[nodiscard]] Rect Bounds() const override;
};

}  // namespace platform
