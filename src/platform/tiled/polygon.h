#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace platform::tiled {

/// Most points a collision polygon may have before it is split; keeps splitting cheap on any input.
inline constexpr std::size_t kMaxCollisionPolygonPoints = 256;

/// Why `points` (a closed outline, either winding, any units) cannot become collision polygons, or
/// an empty string when it can: it needs 3+ distinct points, some area, and no edge may cross or
/// touch another.
[[nodiscard]] std::string CheckPolygon(std::span<const Vec2> points);

struct ConvexSplit {
    /// Convex pieces, counter-clockwise (y up), each with 3..maxVertices points and no collinear ones.
    std::vector<std::vector<Vec2>> pieces;
    /// Empty on success.
    std::string error;
};

/// Splits a simple polygon into convex pieces of at most `maxVertices` points (8 is Box2D's limit):
/// ear clipping, then neighbouring triangles merged back while the result stays convex. A convex
/// outline that already fits comes back as one piece. Points given y-down come back clockwise;
/// callers flip to y-up before splitting.
[[nodiscard]] ConvexSplit SplitConvex(std::span<const Vec2> points, int maxVertices = 8);

/// `vertices` points on the ellipse inside the box (0, 0)..(width, height), in the box's own units.
[[nodiscard]] std::vector<Vec2> EllipseOutline(float width, float height, int vertices);

/// Twice the signed area: positive for counter-clockwise outlines in a y-up frame.
[[nodiscard]] float SignedArea2(std::span<const Vec2> points);

}  // namespace platform::tiled
