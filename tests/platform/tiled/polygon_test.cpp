// Concave and large outlines split into convex pieces that Box2D takes, covering the same area.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tiled/content_path.h"
#include "platform/tiled/polygon.h"

namespace {

using namespace platform::tiled;
using platform::Vec2;

// Checks that SplitConvex cuts outlines into small convex pieces of the same total area, that it
// refuses bad outlines with the message CheckPolygon gives, and that ResolveContentPath keeps
// references inside the content folder. Three of the four tests walk a table of cases. Area drops
// the sign, which carries the winding, so clockwise outlines compare like counter-clockwise ones.
float Area(const std::vector<Vec2>& points) {
    return std::fabs(SignedArea2(points)) * 0.5f;
}

// Runs counter-clockwise from (r, 0) with y up. The loop stops before n, so the first point is not
// repeated at the end.
std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

struct SplitCase {
    const char* what;
    std::vector<Vec2> outline;
    std::size_t maxPieces;
};

TEST(SplitConvex, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vec2> star;
    // Ten points 36 degrees apart alternate between radius 2 and 0.8, which gives five tips and
    // five inward corners.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // The last number is an upper limit on pieces. For the 20-gon it is also the least possible:
    // each cut adds two vertices, so k pieces share 20 + 2(k - 1), and with 8 per piece k = 3 just
    // fits, 24 in 3 * 8.
    const std::vector<SplitCase> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square with a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"clockwise L shape", clockwiseL, 2},
        {"U shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"five-pointed star", star, 5},
        {"20-gon", Circle(20, 1.0f), 3},
        {"slope step in pixels", {{0, 16}, {16, 0}, {32, 0}, {32, 16}}, 1},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ConvexSplit split = SplitConvex(c.outline, 8);
        ASSERT_TRUE(split.error.empty()) << split.error;
        EXPECT_LE(split.pieces.size(), c.maxPieces);
        float total = 0.0f;
        for (const std::vector<Vec2>& piece : split.pieces) {
            ASSERT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            for (std::size_t i = 0; i < piece.size(); ++i) {
                // Three neighbouring points, wrapping at the end. Their cross product must be
                // above zero, a left turn; zero would mean a leftover point on a straight edge, as
                // in the second square.
                const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
                EXPECT_GT(platform::Cross(b - a, d - b), 0.0f) << "not strictly convex and counter-clockwise";
            }
            total += Area(piece);
        }
        // The tolerance grows with the outline, as the cases range from about 1 to 384 square
        // units.
        EXPECT_NEAR(total, Area(c.outline), 1e-4f * Area(c.outline));
    }
}

// Six points fit the limit of 8. The comparison is exact, so the points must come back unchanged
// and in the same order.
TEST(SplitConvex, SmallConvexOutlineComesBackWhole) {
    const std::vector<Vec2> hexagon = Circle(6, 1.0f);
    const ConvexSplit split = SplitConvex(hexagon, 8);
    ASSERT_EQ(split.pieces.size(), 1u);
    EXPECT_EQ(split.pieces[0], hexagon);
}

struct BadOutline {
    const char* what;
    std::vector<Vec2> points;
    std::string message;
};

// The order of the checks shows in the messages. The bow tie's signed area is 0, just like the
// line's, yet it must be reported as crossing and the line as having no area, so signed area alone
// cannot decide.
TEST(CheckPolygon, RefusesOutlinesBox2DCannotTake) {
    const std::vector<BadOutline> cases = {
        {"two points", {{0, 0}, {1, 0}}, "a polygon needs at least 3 points, this one has 2"},
        {"one point three times", {{1, 1}, {1, 1}, {1, 1}}, "the polygon has fewer than 3 distinct points"},
        {"bow tie",
         {{0, 0}, {1, 1}, {1, 0}, {0, 1}},
         "edges 0 and 2 of the polygon cross or touch; a collision polygon must not cross itself"},
        {"spike", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, "the polygon doubles back on itself at point 1"},
        {"line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "the polygon has no area (its points lie on one line)"},
        {"touching itself",
         {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}},
         "edges 1 and 4 of the polygon cross or touch; a collision polygon must not cross itself"},
        {"too many points", Circle(300, 10.0f),
         "the polygon has 300 points; a collision polygon may have at most 256"},
    };
    for (const BadOutline& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckPolygon(c.points), c.message);
        EXPECT_EQ(SplitConvex(c.points).error, c.message);
    }
    EXPECT_EQ(CheckPolygon(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 0}}), "")
        << "a repeated closing point is fine";
}

struct PathCase {
    const char* from;
    const char* reference;
    const char* path;   // expected result, or null when refused
    const char* error;  // expected refusal
};

// Resolution starts in the folder of the first path. In the third case, from levels/world 1, the .
// changes nothing, two .. reach the content folder, and the doubled slash adds no empty step,
// which leaves tiles/x.png.
TEST(ContentPath, ResolvesInsideTheContentFolderOnly) {
    const PathCase cases[] = {
        {"levels/a.tmj", "ground.tsj", "levels/ground.tsj", ""},
        {"levels/a.tmj", "../tiles/ground.tsj", "tiles/ground.tsj", ""},
        {"levels/world 1/a.tmj", "./../../tiles//x.png", "tiles/x.png", ""},
        {"levels/a.tmj", "..\\tiles\\win.tsj", "tiles/win.tsj", ""},
        {"a.tmj", "sub/../b.tsj", "b.tsj", ""},
        {"levels/a.tmj", "../../x.tsj", nullptr, "the path leaves the content folder"},
        {"levels/a.tmj", "a/../../../x.tsj", nullptr, "the path leaves the content folder"},
        {"levels/a.tmj", "/etc/passwd", nullptr,
         "absolute paths are not allowed; use a path relative to the file"},
        {"levels/a.tmj", "\\\\server\\x", nullptr,
         "absolute paths are not allowed; use a path relative to the file"},
        {"levels/a.tmj", "C:\\x.tsj", nullptr,
         "drive letters and URLs are not allowed; use a path relative to the file"},
        {"levels/a.tmj", "", nullptr, "the path is empty"},
        {"levels/a.tmj", "..", nullptr, "the path names the content folder itself, not a file"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.reference);
        const ContentPathResult r = ResolveContentPath(c.from, c.reference);
        if (c.path != nullptr) {
            EXPECT_TRUE(r.Ok()) << r.error;
            EXPECT_EQ(r.path, c.path);
        } else {
            EXPECT_FALSE(r.Ok());
            EXPECT_EQ(r.error, c.error);
        }
    }
    using namespace std::string_literals;
    // Kept out of the table because a const char* would end at the NUL. The s suffix makes a
    // std::string of the full length, so the bytes after it reach the check.
    EXPECT_EQ(ResolveContentPath("a.tmj", "x\0/../../y"s).error, "the path contains a NUL byte");
}

}  // namespace
