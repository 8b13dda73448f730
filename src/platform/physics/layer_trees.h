#pragma once

// Shared by the physics room's own sources only.

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/time/block_pool.h"

class b2World;
class b2Fixture;

namespace platform {

class Collider;

namespace detail {

struct ColliderLink;

/// Every fixture of the world a second time, for the queries, split by whether it can move.
///
/// Box2D keeps one tree of everything (level tiles, trigger zones, coins, arrows, enemies) and a
/// query's layer mask could only be tested leaf by leaf. Here fixtures that can move sit in one tree
/// per layer, so a query walks just the trees of its mask's layers. Fixtures that never moved (the
/// map's merged tiles, props without a rigid body) are most of a level, and walking a tree of
/// hundreds of them costs a short ray a thousand instructions for less than one fixture test: they
/// sit in a grid of square cells instead, each listing the fixtures whose box overlaps it, so a ray
/// a tile long looks at one or two cells. A fixture is still while its body has never been moved
/// (by code or by the step); its first move takes it to the tree of its layer for good (what moved
/// once is a bullet, a platform or an effect, and will move again). A fixture whose box would cover
/// too many cells (a level-wide trigger) stays in the tree.
///
/// A still fixture's box is the one its tree leaf would be made with (Box2D's box fattened as Box2D
/// fattens its own), and the grid tests it exactly as a tree walk tests a leaf. A moving fixture's
/// leaf reaches further ahead than Box2D's would (see `Move`), so that a shot is not re-inserted
/// every few ticks. No answer rests on a leaf box: a box only has to hold its fixture's, every
/// candidate is tested exactly, and a query finds the same answers whatever boxes and order the
/// candidates come in (every query's answer is independent of that order, or asks Box2D's own tree
/// again when it is not).
///
/// A collider's fixtures sit together in the grid or in the tree of `Link().layer`, their ids (grid
/// entries or tree proxies) kept beside the fixtures in `Link().fixtures`; a tree proxy's user data
/// is its `b2Fixture`.
class LayerTrees {
public:
    /// Cells are this many world units square (a tile is one unit; controller rays are a fraction).
    static constexpr float kCellSize = 2.0f;
    /// A fixture whose box would cover more cells than this stays in the tree.
    static constexpr int kMaxCellsPerFixture = 256;

    LayerTrees();
    ~LayerTrees();
    LayerTrees(const LayerTrees&) = delete;
    LayerTrees& operator=(const LayerTrees&) = delete;

    /// Adds the collider's fixtures to the grid while its body is still, else to the tree of its layer.
    void Add(Collider& collider);
    /// Takes them out again; call before the fixtures are destroyed.
    void Remove(Collider& collider);
    /// After the collider's fixtures moved (their Box2D boxes are current). `displacement` is the
    /// move just made: a leaf the fixture has left is made again reaching several such moves ahead,
    /// one that still holds it stays as it is. Marks the body as moving: its fixtures leave the
    /// grid for good.
    void Move(Collider& collider, b2Vec2 displacement);
    /// Moves the collider's fixtures to the tree (or grid entries) of `layer` and records the layer
    /// on the collider.
    void ChangeLayer(Collider& collider, int layer);

    /// Box2D's ray walk over the candidates of the mask's layers: `callback.Fixture(input, fixture)`
    /// for each fixture whose box the segment up to the current fraction crosses, returning what a
    /// tree walk's callback returns (the new fraction to clip the ray to, the input's to go on, 0
    /// to stop). Candidates come from the grid first, then the trees, lowest layer first.
    template <class Callback>
    void RayCast(LayerMask mask, const b2RayCastInput& input, Callback& callback) const;

    /// `visit(fixture)` for each fixture of the mask's layers whose box overlaps `box`.
    template <class Visit>
    void Query(LayerMask mask, const b2AABB& box, Visit&& visit) const;

    /// A hint that rays of `mask` lying wholly inside `region` follow (PhysicsWorld::ExpectRays).
    void ExpectRays(const b2AABB& region, LayerMask mask);
    /// RayCast; a segment wholly inside the hint's region, with its mask, tests only the candidates
    /// gathered for the region (gathered again whenever a fixture has come, gone, moved or changed
    /// layer since): the same fixtures, tested the same way, as a walk of the grid and the trees.
    template <class Callback>
    void RayCastHinted(LayerMask mask, const b2RayCastInput& input, Callback& callback);

    /// Tests only: empty when every fixture of `world` sits once in the grid (in every cell its
    /// box covers) or in the tree of its collider's layer, inside its box, and neither holds
    /// anything else; otherwise what is wrong.
    [[nodiscard]] std::string Check(const b2World& world) const;
    /// Tests only: how many fixtures sit in the grid.
    [[nodiscard]] std::size_t StillCount() const { return m_stillCount; }

private:
    // What b2DynamicTree::RayCast does at each leaf: the segment's box (shortened as the callback
    // clips the ray) and the separating axis of the segment's line.
    class SegmentTest {
    public:
        explicit SegmentTest(const b2RayCastInput& input) : m_input(input), m_maxFraction(input.maxFraction) {
            b2Vec2 r = input.p2 - input.p1;
            r.Normalize();
            m_v = b2Cross(1.0f, r);
            m_absV = b2Abs(m_v);
            Clip();
        }
        [[nodiscard]] const b2AABB& Box() const { return m_segment; }
        [[nodiscard]] float MaxFraction() const { return m_maxFraction; }
        // Tests the leaf box and hands its fixture to the callback; false once the callback stops
        // the walk.
        template <class Callback>
        bool Visit(const b2AABB& box, const b2Fixture& fixture, Callback& callback) {
            if (!b2TestOverlap(box, m_segment)) return true;
            const b2Vec2 c = box.GetCenter();
            const b2Vec2 h = box.GetExtents();
            if (b2Abs(b2Dot(m_v, m_input.p1 - c)) - b2Dot(m_absV, h) > 0.0f) return true;
            b2RayCastInput sub;
            sub.p1 = m_input.p1;
            sub.p2 = m_input.p2;
            sub.maxFraction = m_maxFraction;
            const float value = callback.Fixture(sub, fixture);
            if (value == 0.0f) return false;
            // Most callbacks keep the fraction (they collect every hit): the box stays as it is.
            if (value > 0.0f && value != m_maxFraction) {
                m_maxFraction = value;
                Clip();
            }
            return true;
        }

    private:
        void Clip() {
            const b2Vec2 t = m_input.p1 + m_maxFraction * (m_input.p2 - m_input.p1);
            m_segment.lowerBound = b2Min(m_input.p1, t);
            m_segment.upperBound = b2Max(m_input.p1, t);
        }
        const b2RayCastInput& m_input;
        float m_maxFraction;
        b2Vec2 m_v;
        b2Vec2 m_absV;
        b2AABB m_segment;
    };

    // A still fixture: its box as its tree leaf would have it, and Box2D's box it was made from
    // (a leaf is made from that when the fixture moves to a tree).
    struct Still {
        b2AABB box;
        b2AABB made;
        b2Fixture* fixture = nullptr;  // null: a free entry, `next` is the next free one
        mutable std::uint32_t stamp = 0;
        std::int32_t layer = 0;
        std::int32_t next = -1;
    };
    struct Cell {
        std::uint64_t key = 0;
        std::vector<std::int32_t, BlockPoolAllocator<std::int32_t>> entries;
    };
    struct CellRange {
        std::int32_t x0, y0, x1, y1;
        [[nodiscard]] std::int64_t Count() const {
            return (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
        }
    };

    b2DynamicTree& Tree(int layer);
    void AddToTree(ColliderLink& link);
    void AddToGrid(ColliderLink& link);
    void RemoveFromGrid(ColliderLink& link);
    void FreeEntry(std::int32_t index);
    void DropFromGridCounts(ColliderLink& link);
    [[nodiscard]] bool FitsGrid(const ColliderLink& link) const;

    [[nodiscard]] static std::int32_t CellOf(float v) {
        // Coordinates far out (and NaN) are clamped: cells stay ordered as coordinates are.
        // floor(s) of an s inside the limits, which are whole numbers, lies inside them too, so
        // clamping s first gives the same cell; inside them truncation is exact and needs no
        // call into the maths library (every query boxes its reach this way, four times).
        constexpr float kLimit = 1.0e9f;
        const float s = v * (1.0f / kCellSize);
        if (!(s > -kLimit)) return static_cast<std::int32_t>(-kLimit);
        if (s > kLimit) return static_cast<std::int32_t>(kLimit);
        const auto t = static_cast<std::int32_t>(s);
        return static_cast<float>(t) > s ? t - 1 : t;
    }
    [[nodiscard]] static CellRange CellsOf(const b2AABB& box) {
        // A box with NaN in it overlaps every leaf of a tree: every cell.
        if (!(box.lowerBound.x <= box.upperBound.x && box.lowerBound.y <= box.upperBound.y))
            return {CellOf(-INFINITY), CellOf(-INFINITY), CellOf(INFINITY), CellOf(INFINITY)};
        return {CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x),
                CellOf(box.upperBound.y)};
    }
    [[nodiscard]] static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
    }
    [[nodiscard]] std::size_t SlotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_slotShift);
    }
    [[nodiscard]] const Cell* FindCell(std::int32_t x, std::int32_t y) const {
        if (m_slots.empty()) return nullptr;
        const std::uint64_t key = Key(x, y);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & mask) {
            const std::int32_t c = m_slots[i];
            if (c < 0) return nullptr;
            if (m_cells[static_cast<std::size_t>(c)].key == key) return &m_cells[static_cast<std::size_t>(c)];
        }
    }
    Cell& CellAt(std::int32_t x, std::int32_t y);
    /// A fresh stamp: each entry is looked at once per query however many cells list it.
    [[nodiscard]] std::uint32_t NextStamp() const;

    // Calls `visit(entry)` once for each live entry of the mask's layers listed in the cells of
    // `range` (every live entry when the range covers more cells than there are entries).
    template <class Visit>
    bool ForEachStillIn(CellRange range, LayerMask mask, Visit&& visit) const;

    std::array<std::unique_ptr<b2DynamicTree>, 32> m_trees;
    std::array<int, 32> m_counts{};
    std::uint32_t m_occupied = 0;  // layers whose tree holds a proxy

    std::vector<Still> m_still;
    std::int32_t m_freeStill = -1;
    std::size_t m_stillCount = 0;
    std::array<int, 32> m_stillCounts{};
    std::uint32_t m_stillLayers = 0;    // layers with a fixture in the grid
    std::vector<Cell> m_cells;          // never removed: a cell once used is likely used again
    std::vector<std::int32_t> m_slots;  // open addressing over m_cells, a power of two long
    int m_slotShift = 64;
    mutable std::uint32_t m_stamp = 0;
    std::uint64_t m_version = 1;  // changes whenever a fixture comes, goes, changes layer or box

    // A fixture and the box a walk tests it by (its grid box or its tree leaf's).
    struct Candidate {
        b2AABB box;
        b2Fixture* fixture = nullptr;
    };
    // Every fixture of the mask's layers whose box overlaps `box`, with that box, into `out`.
    void Gather(LayerMask mask, const b2AABB& box, std::vector<Candidate>& out) const;
    struct RayHint {
        bool active = false;
        LayerMask mask;
        b2AABB region{};
        std::uint64_t version = 0;  // of the candidates; 0: none gathered
        std::vector<Candidate> candidates;
    };
    RayHint m_hint;
};

// --- The walks ----------------------------------------------------------------------------------

template <class Visit>
bool LayerTrees::ForEachStillIn(CellRange range, LayerMask mask, Visit&& visit) const {
    const std::uint32_t stamp = NextStamp();
    if (range.Count() > static_cast<std::int64_t>(m_stillCount)) {
        for (const Still& e : m_still) {
            if (e.fixture && ((mask.value >> e.layer) & 1u) && !visit(e)) return false;
        }
        return true;
    }
    for (std::int32_t x = range.x0; x <= range.x1; ++x) {
        for (std::int32_t y = range.y0; y <= range.y1; ++y) {
            const Cell* cell = FindCell(x, y);
            if (!cell) continue;
            for (const std::int32_t i : cell->entries) {
                const Still& e = m_still[static_cast<std::size_t>(i)];
                if (e.stamp == stamp || !((mask.value >> e.layer) & 1u)) continue;
                e.stamp = stamp;
                if (!visit(e)) return false;
            }
        }
    }
    return true;
}

template <class Callback>
void LayerTrees::RayCast(LayerMask mask, const b2RayCastInput& input, Callback& callback) const {
    float maxFraction = input.maxFraction;
    if (mask.value & m_stillLayers) {
        SegmentTest test(input);
        const bool goOn = ForEachStillIn(CellsOf(test.Box()), mask, [&](const Still& e) {
            return test.Visit(e.box, *e.fixture, callback);
        });
        if (!goOn) return;
        maxFraction = test.MaxFraction();
    }
    struct FromTree {
        const b2DynamicTree* tree;
        Callback* callback;
        float* maxFraction;
        bool stopped = false;
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            const float value = callback->Fixture(in, *static_cast<b2Fixture*>(tree->GetUserData(proxy)));
            if (value == 0.0f) stopped = true;
            if (value > 0.0f) *maxFraction = value;
            return value;
        }
    };
    for (std::uint32_t layers = mask.value & m_occupied; layers != 0; layers &= layers - 1) {
        const b2DynamicTree& tree = *m_trees[static_cast<std::size_t>(std::countr_zero(layers))];
        FromTree walk{&tree, &callback, &maxFraction};
        b2RayCastInput in = input;
        in.maxFraction = maxFraction;
        tree.RayCast(&walk, in);
        if (walk.stopped) return;
    }
}

template <class Callback>
void LayerTrees::RayCastHinted(LayerMask mask, const b2RayCastInput& input, Callback& callback) {
    b2AABB segment;
    segment.lowerBound = b2Min(input.p1, input.p2);
    segment.upperBound = b2Max(input.p1, input.p2);
    if (!m_hint.active || mask.value != m_hint.mask.value || !m_hint.region.Contains(segment)) {
        RayCast(mask, input, callback);
        return;
    }
    // Every fixture whose box the segment can cross overlaps the segment's box, so the region's.
    if (m_hint.version != m_version) {
        Gather(mask, m_hint.region, m_hint.candidates);
        m_hint.version = m_version;
    }
    SegmentTest test(input);
    for (const Candidate& c : m_hint.candidates) {
        if (!test.Visit(c.box, *c.fixture, callback)) return;
    }
}

template <class Visit>
void LayerTrees::Query(LayerMask mask, const b2AABB& box, Visit&& visit) const {
    if (mask.value & m_stillLayers) {
        ForEachStillIn(CellsOf(box), mask, [&](const Still& e) {
            if (b2TestOverlap(e.box, box)) visit(e.fixture);
            return true;
        });
    }
    struct FromTree {
        const b2DynamicTree* tree;
        Visit* visit;
        bool QueryCallback(int32 proxy) {
            (*visit)(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
            return true;
        }
    };
    for (std::uint32_t layers = mask.value & m_occupied; layers != 0; layers &= layers - 1) {
        const b2DynamicTree& tree = *m_trees[static_cast<std::size_t>(std::countr_zero(layers))];
        FromTree walk{&tree, &visit};
        tree.Query(&walk, box);
    }
}

}  // namespace detail
}  // namespace platform
