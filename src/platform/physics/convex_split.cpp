/*
 * Splits a simple polygon outline into convex pieces of limited size. SplitConvex first cleans the
 * points, turns the outline counter-clockwise and rejects edges that meet; the later steps rely on
 * all three. A convex outline is passed on whole or cut into a fan, while others go through ear
 * clipping and a greedy merge. Triangles are kept as indices into the cleaned points, so shared
 * edges can be matched exactly. An empty return string means success, and each error return leaves
 * pieces empty.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_detail.h"

namespace platform::detail {

namespace {

// Bounds the work: the edge test compares all pairs, and ear clipping nests loops over the points.
// The error text in SplitConvex spells this number out, so change both together.
constexpr std::size_t kMaxOutlinePoints = 256;

// Turning at b, relative to the lengths of its two edges: positive for a left turn.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 e1 = b - a;
    const Vec2 e2 = c - b;
    const float scale = e1.Length() * e2.Length();
    // Dividing by both lengths leaves the sine of the turning angle, so one tolerance fits
    // polygons of any size. A zero-length edge reads as straight.
    return scale > 0.0f ? Cross(e1, e2) / scale : 0.0f;
}

constexpr float kStraight = 1e-6f;  // sine of the angle below which a corner counts as straight

float Orient(Vec2 a, Vec2 b, Vec2 c) {
    // Twice the signed area of a, b, c: positive when c lies left of the line from a to b, 0 when
    // the three are in line.
    return Cross(b - a, c - a);
}

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    // Only a bounding box test, so it is meaningful only when p is already known to be in line
    // with a and b.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    // A proper crossing: the ends of each segment lie strictly on opposite sides of the other.
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    // An exact zero means an endpoint is in line with the other segment; if it also falls within
    // that segment, the two touch or overlap.
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // For a counter-clockwise triangle. Points on the border count as inside, so an ear is refused
    // when its cut would run through another vertex.
    return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

void DropStraightCorners(std::vector<Vec2>& pts) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vec2 next = pts[(i + 1) % pts.size()];
            // A corner that folds straight back also has sine 0, so spikes are removed too: in
            // (0,0), (2,0), (1,0) the middle point goes.
            if (std::fabs(Turn(prev, pts[i], next)) <= kStraight) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Removing a point gives its neighbours new corners, which may now be straight, so
                // the scan starts over.
                break;
            }
        }
    }
}

bool IsConvex(const std::vector<Vec2>& pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Expects counter-clockwise order, where a right turn is a dent. The tolerance lets nearly
        // straight corners pass.
        if (Turn(pts[(i + pts.size() - 1) % pts.size()], pts[i], pts[(i + 1) % pts.size()]) < -kStraight)
            return false;
    }
    return true;
}

// Two counter-clockwise polygons sharing the edge u-v (u->v in a, v->u in b) become one.
bool MergeAcross(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
        const int u = a[i], v = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            // Both polygons run counter-clockwise, so a shared edge appears in opposite
            // directions. For a = {0,1,2} and b = {0,2,3}, the edge 2-0 in a matches 0-2 in b and
            // the result is {0,1,2,3}.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            out.clear();
            // a from v round to u, then b's vertices strictly between u and v.
            for (std::size_t k = 0; k < na; ++k)
                out.push_back(a[(i + 1 + k) % na]);
            for (std::size_t k = 2; k < nb; ++k)
                out.push_back(b[(j + k) % nb]);
            return true;
        }
    }
    return false;
}

std::vector<Vec2> PointsOf(const std::vector<int>& indices, const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(indices.size());
    for (int i : indices)
        out.push_back(pts[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace

std::string SplitConvex(const std::vector<Vec2>& outline, int maxVertices,
                        std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    // With fewer than 3 vertices the fan's step of max - 2 would not advance and its loop would
    // never end.
    maxVertices = std::max(maxVertices, 3);
    if (outline.size() > kMaxOutlinePoints) return "has more than 256 points";
    std::vector<Vec2> pts;
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "has a point that is not a finite number";
        if (pts.empty() || Distance(p, pts.back()) > 1e-6f) pts.push_back(p);
    }
    // An outline that repeats its first point at the end is accepted; the repeat is dropped
    // because the closing edge is implied.
    if (pts.size() > 1 && Distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
    DropStraightCorners(pts);
    // Counted after the straight corners are gone, so an outline lying on one line ends up here.
    if (pts.size() < 3) return "needs at least 3 points that are not on one line";
    float area2 = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i)
        area2 += Cross(pts[i], pts[(i + 1) % pts.size()]);
    // area2 is twice the signed area, negative for clockwise outlines. From here on a left turn
    // means a convex corner.
    if (area2 < 0.0f) std::reverse(pts.begin(), pts.end());
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the next edge, which shares a point with this one. It also keeps
        // pts[i + 1] in range without a modulo.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(pts[i], pts[i + 1], pts[j], pts[(j + 1) % n]))
                return "has edges that cross or touch";
        }
    }

    const std::size_t max = static_cast<std::size_t>(maxVertices);
    // Has to follow the crossing test: a five-pointed star drawn in one stroke turns the same way
    // at every corner and would pass as convex.
    if (IsConvex(pts)) {
        if (n <= max) {
            pieces.push_back(pts);
            return {};
        }
        // A fan from the first point keeps every piece convex.
        for (std::size_t start = 1; start + 1 < n; start += max - 2) {
            // Each piece holds the first point and up to max - 1 others, and repeats the previous
            // piece's last point to share that edge. With 10 points and max 8 the pieces are
            // 0,1..7 and 0,7,8,9.
            std::vector<Vec2> piece{pts[0]};
            for (std::size_t k = start; k < std::min(start + max - 1, n); ++k)
                piece.push_back(pts[k]);
            pieces.push_back(std::move(piece));
        }
        return {};
    }

    // Ear clipping, then neighbouring pieces merged back while they stay convex.
    std::vector<std::vector<int>> polys;
    // The outline still to be cut, as indices into pts.
    std::vector<int> ring(n);
    for (std::size_t i = 0; i < n; ++i)
        ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t k = 0; k < m && !clipped; ++k) {
            const int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            const Vec2 a = pts[static_cast<std::size_t>(i0)], b = pts[static_cast<std::size_t>(i1)],
                       c = pts[static_cast<std::size_t>(i2)];
            // Dented or flat corners cannot be ears.
            if (Orient(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (int j : ring) {
                if (j == i0 || j == i1 || j == i2) continue;
                // In the L shape (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), the corner at (0,0) is
                // refused at first because (1,1) lies on its cut.
                if (InTriangle(pts[static_cast<std::size_t>(j)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({i0, i1, i2});
            // Only the ear's tip leaves the ring; its two neighbours stay and are now joined by
            // the cut. Setting clipped then restarts the scan on the shorter ring.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // Without an ear the ring would not shrink, so giving up here prevents an endless loop.
        if (!clipped) return "could not be split into convex pieces";
    }
    // The last three points form the final triangle, n - 2 in all.
    polys.push_back(ring);

    std::vector<int> merged;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < polys.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < polys.size() && !again; ++j) {
                // The two shared vertices are counted once after merging, hence the 2: a pair of
                // triangles makes 4 points.
                if (polys[i].size() + polys[j].size() - 2 > max) continue;
                if (!MergeAcross(polys[i], polys[j], merged) || !IsConvex(PointsOf(merged, pts))) continue;
                polys[i] = merged;
                // j is greater than i, so erasing it leaves polys[i] in place. Setting again ends
                // both loops and restarts the search, as the larger piece may now merge further.
                // The 6-point L goes from 4 triangles to 2 four-sided pieces.
                polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                again = true;
            }
        }
    }
    for (const auto& poly : polys) {
        std::vector<Vec2> piece = PointsOf(poly, pts);
        // Merging can leave a vertex in the middle of a straight side, which is removed here; a
        // piece left with fewer than 3 points is skipped.
        DropStraightCorners(piece);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return {};
}

}  // namespace platform::detail
