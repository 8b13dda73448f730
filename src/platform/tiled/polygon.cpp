/*
 * Checks polygon outlines and cuts them into small convex pieces. Both public entry points first
 * derive tolerances from the outline's extent, and the helpers share these so that their tests
 * agree. SplitConvex runs CheckPolygon, drops straight corners, turns the outline
 * counter-clockwise, and then either keeps it whole or clips it into triangles and merges them.
 * Pieces are lists of indices into the cleaned points until the end, so shared edges are matched
 * by exact index and not by comparing coordinates.
 */
#include "platform/tiled/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tiled {
namespace {

// Tolerances scale with the outline so pixel and world coordinates behave alike.
struct Scale {
    double weld = 0.0;  // points closer than this are one point
    double flat = 0.0;  // |cross| below this is a straight angle
};

struct P {
    double x;
    double y;
};

P Sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
double CrossP(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
double DotP(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
double Turn(P a, P b, P c) {
    return CrossP(Sub(b, a), Sub(c, b));
}

// Needs at least one point, which CheckPolygon ensures by testing the count first.
Scale ScaleOf(std::span<const Vec2> points) {
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (Vec2 p : points) {
        minX = std::min(minX, static_cast<double>(p.x));
        maxX = std::max(maxX, static_cast<double>(p.x));
        minY = std::min(minY, static_cast<double>(p.y));
        maxY = std::max(maxY, static_cast<double>(p.y));
    }
    // The floor keeps both tolerances above zero when all points coincide. A cross product grows
    // with the square of the size, so flat uses extent squared: an outline 100 wide and 40 high
    // gets weld 1e-4 and flat 1e-5.
    const double extent = std::max({maxX - minX, maxY - minY, 1e-30});
    return {extent * 1e-6, extent * extent * 1e-9};
}

// Drops repeated points (the closing one included).
std::vector<P> Deduplicate(std::span<const Vec2> points, const Scale& s) {
    std::vector<P> out;
    out.reserve(points.size());
    for (Vec2 v : points) {
        const P p{v.x, v.y};
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a new point once it has moved further than weld. Equal points that are not
        // neighbours stay in and are left to the crossing test.
        if (!out.empty() && std::hypot(p.x - out.back().x, p.y - out.back().y) <= s.weld) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= s.weld)
        out.pop_back();
    return out;
}

// Drops points where the outline runs straight on; a spike (turning straight back) is kept so the
// crossing test sees it.
std::vector<P> DropCollinear(std::vector<P> pts, const Scale& s) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const P a = pts[(i + pts.size() - 1) % pts.size()];
            const P b = pts[i];
            const P c = pts[(i + 1) % pts.size()];
            // A zero cross product alone also fits a spike; the positive dot product picks the
            // corner that runs on. For (0,0), (1,0), (2,0) the cross is 0 and the dot is 1, so the
            // middle point goes.
            if (std::fabs(Turn(a, b, c)) <= s.flat && DotP(Sub(b, a), Sub(c, b)) > 0.0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Removing a point changes the angle at both neighbours, so the scan starts again.
                // The result can shrink to two points, which callers must expect.
                break;
            }
        }
    }
    return pts;
}

// Shoelace sum: twice the area, positive for counter-clockwise points. A unit square gives 2 or
// -2.
double Area2(const std::vector<P>& pts) {
    double sum = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i)
        sum += CrossP(pts[i], pts[(i + 1) % pts.size()]);
    return sum;
}

// Segments ab and cd share any point (touching counts).
bool SegmentsMeet(P a, P b, P c, P d, const Scale& s) {
    // d1 and d2 tell on which side of ab the points c and d lie; d3 and d4 do the same for a and b
    // against cd. Opposite signs in both pairs mean a proper crossing.
    const double d1 = CrossP(Sub(b, a), Sub(c, a));
    const double d2 = CrossP(Sub(b, a), Sub(d, a));
    const double d3 = CrossP(Sub(d, c), Sub(a, c));
    const double d4 = CrossP(Sub(d, c), Sub(b, c));
    auto sign = [&](double v) { return v > s.flat ? 1 : (v < -s.flat ? -1 : 0); };
    const int s1 = sign(d1), s2 = sign(d2), s3 = sign(d3), s4 = sign(d4);
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    auto onSegment = [&](P p, P q, P r) {  // r on pq, given collinear
        return r.x >= std::min(p.x, q.x) - s.weld && r.x <= std::max(p.x, q.x) + s.weld &&
               r.y >= std::min(p.y, q.y) - s.weld && r.y <= std::max(p.y, q.y) + s.weld;
    };
    // An endpoint on the other segment's line counts as a touch if it is also within that
    // segment's box. With ab from (0,0) to (4,0) and c at (2,0), d1 is 0 and c lies between the
    // ends, so they meet.
    return (s1 == 0 && onSegment(a, b, c)) || (s2 == 0 && onSegment(a, b, d)) ||
           (s3 == 0 && onSegment(c, d, a)) || (s4 == 0 && onSegment(c, d, b));
}

bool AllOnOneLine(const std::vector<P>& pts, const Scale& s) {
    std::size_t far = 0;
    double best = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    // The point farthest from the first gives the longest baseline, so rounding in a short first
    // edge cannot set the direction. If all points coincide, dir is zero and the answer is true.
    const P dir = Sub(pts[far], pts[0]);
    for (const P& p : pts)
        if (std::fabs(CrossP(dir, Sub(p, pts[0]))) > s.flat) return false;
    return true;
}

std::string Validate(const std::vector<P>& pts, const Scale& s) {
    const std::size_t n = pts.size();
    if (n < 3) return "the polygon has fewer than 3 distinct points";
    // Has to come before the spike test: a closed outline on one line also doubles back, and would
    // get the less helpful message.
    if (AllOnOneLine(pts, s)) return "the polygon has no area (its points lie on one line)";
    // Neighbouring edges share a point and are skipped by the pair test below, so a fold between
    // them must be caught here. For (0,0), (4,0), (2,0) the cross is 0 and the dot is -8. The
    // reported number counts from 0 in the list passed in, after repeated points are dropped.
    for (std::size_t i = 0; i < n; ++i) {
        const P a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        if (std::fabs(Turn(a, b, c)) <= s.flat && DotP(Sub(b, a), Sub(c, b)) < 0.0)
            return "the polygon doubles back on itself at point " + std::to_string((i + 1) % n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the next edge, which always touches this one. Four points leave
        // the pairs 0-2 and 1-3.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n], s))
                return "edges " + std::to_string(i) + " and " + std::to_string(j) +
                       " of the polygon cross or touch; a collision polygon must not cross itself";
        }
    }
    // A simple outline with no crossing always encloses area; this guards against rounding alone.
    if (std::fabs(Area2(pts)) <= s.flat * static_cast<double>(n)) return "the polygon has no area";
    return {};
}

// Expects a counter-clockwise triangle. Points on the border count as inside, so an ear is refused
// when its cut would run through another corner.
bool InTriangle(P p, P a, P b, P c, const Scale& s) {
    return Turn(a, b, p) >= -s.flat && Turn(b, c, p) >= -s.flat && Turn(c, a, p) >= -s.flat;
}

// Ear clipping of a counter-clockwise simple polygon without collinear points.
bool Triangulate(const std::vector<P>& pts, const Scale& s, std::vector<std::vector<int>>& out) {
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const int ia = ring[(k + ring.size() - 1) % ring.size()];
            const int ib = ring[k];
            const int ic = ring[(k + 1) % ring.size()];
            const P a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                    c = pts[static_cast<std::size_t>(ic)];
            // A reflex or straight corner is no ear, as its triangle would lie outside the polygon
            // or have no area.
            if (Turn(a, b, c) <= s.flat) continue;
            bool empty = true;
            for (int other : ring) {
                if (other == ia || other == ib || other == ic) continue;
                if (InTriangle(pts[static_cast<std::size_t>(other)], a, b, c, s)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // Cutting off b leaves the edge from a to c in the ring. Each cut removes one point,
            // so n points give n - 2 triangles: five points give two cuts plus the last ring.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        // A full pass without an ear would repeat forever, so give up; the caller then discards
        // the triangles found so far.
        if (!clipped) return false;
    }
    out.push_back(ring);
    return true;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<P>& pts, const Scale& s) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P a = pts[static_cast<std::size_t>(poly[i])];
        const P b = pts[static_cast<std::size_t>(poly[(i + 1) % n])];
        const P c = pts[static_cast<std::size_t>(poly[(i + 2) % n])];
        if (Turn(a, b, c) < -s.flat) return false;  // straight angles are dropped on output
    }
    return true;
}

// Joins two pieces across a shared edge when the union stays convex and small enough.
bool TryMerge(std::vector<int>& p, const std::vector<int>& q, const std::vector<P>& pts, const Scale& s,
              std::size_t maxVertices) {
    // The two ends of the shared edge are in both pieces and count once: two triangles make 3 + 3
    // - 2 = 4 points.
    if (p.size() + q.size() - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int a = p[i], b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears as a to b in one and b
            // to a in the other.
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            std::vector<int> merged;
            merged.reserve(p.size() + q.size() - 2);
            // Walks p from b round to a, then adds q's points after a. With p {0,1,2} and q
            // {0,2,3} the shared edge is 2-0 and the result is {0,1,2,3}. p changes only on
            // success; the caller must then remove q.
            for (std::size_t k = 0; k < p.size(); ++k)
                merged.push_back(p[(i + 1 + k) % p.size()]);
            for (std::size_t k = 2; k < q.size(); ++k)
                merged.push_back(q[(j + k) % q.size()]);
            if (!IsConvex(merged, pts, s)) return false;
            p = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

float SignedArea2(std::span<const Vec2> points) {
    // Summed in double because the products can be large and nearly cancel when the outline is far
    // from the origin. Fewer than three points give 0.
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    return static_cast<float>(sum);
}

std::string CheckPolygon(std::span<const Vec2> points) {
    if (points.size() < 3)
        return "a polygon needs at least 3 points, this one has " + std::to_string(points.size());
    // The cap comes before the edge test in Validate, whose work grows with the square of the
    // count.
    if (points.size() > kMaxCollisionPolygonPoints)
        return "the polygon has " + std::to_string(points.size()) +
               " points; a collision polygon may have at most " + std::to_string(kMaxCollisionPolygonPoints);
    // Must run before ScaleOf, since a NaN or infinite coordinate would spoil the tolerances.
    for (Vec2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "the polygon has a point that is not a finite number";
    const Scale s = ScaleOf(points);
    return Validate(Deduplicate(points, s), s);
}

ConvexSplit SplitConvex(std::span<const Vec2> points, int maxVertices) {
    ConvexSplit result;
    result.error = CheckPolygon(points);
    if (!result.error.empty()) return result;
    const Scale s = ScaleOf(points);
    std::vector<P> pts = DropCollinear(Deduplicate(points, s), s);
    if (pts.size() < 3) {
        result.error = "the polygon has no area (its points lie on one line)";
        return result;
    }
    // Ear clipping and the convexity test both take a left turn as convex, so a clockwise outline
    // has to be reversed first.
    if (Area2(pts) < 0.0) std::reverse(pts.begin(), pts.end());
    // A triangle cannot be made smaller, so limits below 3 act as 3.
    const std::size_t maxV = static_cast<std::size_t>(std::max(3, maxVertices));

    std::vector<std::vector<int>> pieces;
    std::vector<int> whole(pts.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<int>(i);
    if (whole.size() <= maxV && IsConvex(whole, pts, s)) {
        pieces.push_back(std::move(whole));
    } else {
        if (!Triangulate(pts, s, pieces)) {
            result.error = "the polygon could not be split into convex pieces";
            return result;
        }
        // Each merge removes a piece, so the loop ends. After a merge the search restarts, because
        // the grown piece may now fit an earlier refusal. An L (0,0), (2,0), (2,1), (1,1), (1,2),
        // (0,2) clips into four triangles and merges into two four-point pieces.
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
                for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                    if (TryMerge(pieces[i], pieces[j], pts, s, maxV)) {
                        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }
    for (const std::vector<int>& piece : pieces) {
        std::vector<P> corners;
        corners.reserve(piece.size());
        for (int index : piece)
            corners.push_back(pts[static_cast<std::size_t>(index)]);
        // IsConvex lets straight corners through, so a merged piece may still hold some; they go
        // here, after the size limit has counted them.
        corners = DropCollinear(std::move(corners), s);
        std::vector<Vec2> out;
        out.reserve(corners.size());
        for (P p : corners)
            out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        result.pieces.push_back(std::move(out));
    }
    return result;
}

std::vector<Vec2> EllipseOutline(float width, float height, int vertices) {
    vertices = std::clamp(vertices, 3, 64);
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(vertices));
    const float rx = width * 0.5f, ry = height * 0.5f;
    for (int i = 0; i < vertices; ++i) {
        // Dividing by the count, not the count minus one, avoids repeating the first point at the
        // end. A 4 by 2 box with four vertices gives about (4,1), (2,2), (0,1), (2,0).
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(vertices);
        out.push_back({rx + rx * std::cos(angle), ry + ry * std::sin(angle)});
    }
    return out;
}

}  // namespace platform::tiled
