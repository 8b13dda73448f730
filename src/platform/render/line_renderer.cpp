/*
 * Keeps a polyline's points and turns them into one line draw and a bounding box. Drawing and
 * bounds both go through WorldPoints, so they agree on where the line lies whichever space the
 * points are stored in.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace platform {

void LineRenderer::Describe(TypeInfo<LineRenderer>& type) {
    type.Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("cornerVertices", &LineRenderer::cornerVertices)
        .Field("textureMode", &LineRenderer::textureMode, {"Stretch", "Tile"});
}

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, because a negative count would become a huge unsigned size.
    points.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= PositionCount()) return;
    points[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return points[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.push_back(useWorldSpace ? p.xy() : GetTransform().TransformPoint(p).xy());
    return out;
}

void LineRenderer::CollectDraws(DrawSink& sink) const {
    // A single point has no segment to draw, though Bounds still covers it.
    if (points.size() < 2) return;
    const std::vector<Vec2> world = WorldPoints();
    sink.AddLine(world, width, color, material);
}

Rect LineRenderer::Bounds() const {
    const std::vector<Vec2> world = WorldPoints();
    // With no points the box shrinks to the object's position, and world[0] below is never read on
    // an empty list.
    if (world.empty()) {
        const Vec2 p = GetTransform().Position().xy();
        return {p, p};
    }
    Rect r{world[0], world[0]};
    for (const Vec2& p : world) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    // Points (0, 0) and (4, 0) with width 0.2 give (-0.1, -0.1) to (4.1, 0.1); a negative width
    // counts as 0 and can't turn the box inside out.
    const float half = std::max(width, 0.0f) * 0.5f;
    return {r.min - Vec2{half, half}, r.max + Vec2{half, half}};
}

}  // namespace platform
