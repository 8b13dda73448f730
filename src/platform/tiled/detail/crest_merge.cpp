#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/tiled/detail/collision_build.h"

// A slope that rises onto a flat top made of another collider leaves that collider's side face
// standing at the crest. A ray-based character walks with its foot ray a skin inside the slope, so
// the ray ignores the slope it starts in and meets that face: a wall for one tick. Where the slope
// and the flat top join into one convex piece, that piece replaces both and the face is gone.
namespace platform::tiled::detail {
namespace {

constexpr float kEpsilon = 1e-4f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kEpsilon;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull without collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= kEpsilon * kEpsilon)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= kEpsilon * kEpsilon)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> Corners(const Rect& r) {
    return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
}

// The union of two convex pieces that meet along one edge, when that union is convex itself: then
// it is their hull and has the area of both together.
std::optional<std::vector<Vec2>> ConvexUnion(const std::vector<Vec2>& a, const std::vector<Vec2>& b,
                                             int maxVertices) {
    std::vector<Vec2> all = a;
    all.insert(all.end(), b.begin(), b.end());
    std::vector<Vec2> hull = Hull(std::move(all));
    if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(maxVertices)) return std::nullopt;
    const float together = std::fabs(SignedArea2(a)) + std::fabs(SignedArea2(b));
    if (std::fabs(SignedArea2(hull) - together) > 1e-4f * std::max(1.0f, together)) return std::nullopt;
    return hull;
}

struct Side {
    float x = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    /// +1: the polygon lies left of the edge, so its neighbour lies right of it.
    int outward = 1;
};

// The vertical edges of a convex polygon, with the side its outside faces.
std::vector<Side> VerticalSides(const std::vector<Vec2>& points) {
    std::vector<Side> sides;
    Vec2 centre{};
    for (Vec2 p : points)
        centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        if (!Near(a.x, b.x) || Near(a.y, b.y)) continue;
        sides.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), centre.x < a.x ? 1 : -1});
    }
    return sides;
}

bool SameGroup(const CollisionShape& a, const CollisionShape& b) {
    return a.layerName == b.layerName && a.tag == b.tag;
}

// Joins into `shapes[slope]` the neighbour beside `side` whose top is level with the side's top,
// when the two make one convex piece. A box reaching lower than the side keeps its lower part, so
// only the strip level with the side joins.
bool JoinNeighbour(std::vector<CollisionShape>& shapes, std::vector<bool>& gone, std::size_t slope,
                   const Side& side, const CollisionOptions& options) {
    for (std::size_t j = 0; j < shapes.size(); ++j) {
        CollisionShape& other = shapes[j];
        if (j == slope || gone[j] || !SameGroup(other, shapes[slope])) continue;
        if (other.kind == CollisionShape::Kind::Box) {
            const Rect box = other.box;
            const float face = side.outward > 0 ? box.min.x : box.max.x;
            if (!Near(face, side.x) || !Near(box.max.y, side.high) || box.min.y > side.low + kEpsilon)
                continue;
            const Rect strip{{box.min.x, side.low}, box.max};
            auto joined = ConvexUnion(shapes[slope].points, Corners(strip), options.maxPolygonVertices);
            if (!joined) continue;
            shapes[slope].points = std::move(*joined);
            if (box.min.y < side.low - kEpsilon)
                other.box.max.y = side.low;
            else
                gone[j] = true;
            return true;
        }
        if (other.kind == CollisionShape::Kind::Polygon) {
            bool matches = false;
            for (const Side& s : VerticalSides(other.points))
                matches = matches || (s.outward == -side.outward && Near(s.x, side.x) &&
                                      Near(s.low, side.low) && Near(s.high, side.high));
            if (!matches) continue;
            auto joined = ConvexUnion(shapes[slope].points, other.points, options.maxPolygonVertices);
            if (!joined) continue;
            shapes[slope].points = std::move(*joined);
            gone[j] = true;
            return true;
        }
    }
    return false;
}

}  // namespace

void MergeSlopeCrests(std::vector<CollisionShape>& shapes, const CollisionOptions& options) {
    std::vector<bool> gone(shapes.size(), false);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (gone[i] || shapes[i].kind != CollisionShape::Kind::Polygon) continue;
        // Only the piece's own sides join, each at most once: a joined strip's far side does not
        // pull in the next box, so merged boxes keep their bounded size.
        for (const Side& side : VerticalSides(shapes[i].points))
            JoinNeighbour(shapes, gone, i, side, options);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) shapes[kept] = std::move(shapes[i]);
        ++kept;
    }
    shapes.resize(kept);
}

}  // namespace platform::tiled::detail
