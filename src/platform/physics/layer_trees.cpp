/*
 * Keeps a second index of the world's fixtures for queries: a hashed grid for small ones on bodies
 * that have not moved, and one Box2D tree per layer for the rest. Add picks the home, the first
 * Move takes a collider from the grid to its tree, and Remove undoes whichever applies;
 * `link.still` tells whether a `proxy` number is a grid entry or a tree leaf. Counts and bit masks
 * per layer change together with the contents, so walks can skip empty layers. Whatever alters the
 * boxes a walk would see raises `m_version`, which marks the candidates gathered for hinted rays
 * as out of date.
 */
#include "platform/physics/layer_trees.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_detail.h"

namespace platform::detail {

namespace {

// Where the trees and the grid read a fixture's box.
b2AABB BoxOf(const b2Fixture& fixture) {
    return FixtureBox(fixture);
}

// The box b2DynamicTree::CreateProxy gives a leaf for `box`.
b2AABB Fattened(const b2AABB& box) {
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB fat;
    fat.lowerBound = box.lowerBound - r;
    fat.upperBound = box.upperBound + r;
    return fat;
}

// A moving fixture's leaf reaches this many of its latest moves ahead of it, at most `kMaxLead`
// units. Box2D reaches four moves ahead but makes the leaf again once the fixture is 0.4 units
// past where it was made (its test for a leaf grown too big measures from the current box), so a
// shot crossing the arena was re-inserted every four ticks. No query takes a leaf box for an
// answer (every candidate is tested exactly), so a longer reach trades a few more candidates for
// far fewer re-insertions.
constexpr float kLeadMoves = 32.0f;
constexpr float kMaxLead = 4.0f;

// Brings a leaf up to a moved fixture: nothing while the leaf still holds the fixture's box and is
// not much bigger than a leaf made now would be, else made again reaching `kLeadMoves` moves
// ahead. Returns whether the leaf changed.
bool MoveLeaf(b2DynamicTree& tree, std::int32_t proxy, const b2AABB& box, b2Vec2 displacement) {
    b2Vec2 lead = kLeadMoves * displacement;
    const float reach = std::max(std::fabs(lead.x), std::fabs(lead.y));
    // Scaling both axes by one factor keeps the direction of travel: a move of (0.5, 0.25) gives a
    // lead of (16, 8), reach 16, cut by 4/16 to (4, 2).
    if (reach > kMaxLead) lead *= kMaxLead / reach;
    // A leaf made now extends one extension plus the lead, so this tolerates four extensions more.
    // A steady mover that has used up a lead of 4 trails its leaf by 4 plus one extension, still
    // within the slack, so only leaving the leaf forces a new one. When the moves get short the
    // slack shrinks with them, and a long leaf left from faster travel is replaced.
    const float slack = 5.0f * b2_aabbExtension + std::min(reach, kMaxLead);
    b2AABB huge;
    huge.lowerBound = box.lowerBound - b2Vec2(slack, slack);
    huge.upperBound = box.upperBound + b2Vec2(slack, slack);
    const b2AABB& leaf = tree.GetFatAABB(proxy);
    if (leaf.Contains(box) && huge.Contains(leaf)) return false;
    // Box2D fattens the box by its margin and reaches `b2_aabbMultiplier` displacements ahead; its
    // own test for keeping the leaf is stricter than the one above, so it makes the leaf again.
    return tree.MoveProxy(proxy, box, (1.0f / b2_aabbMultiplier) * lead);
}

}  // namespace

LayerTrees::LayerTrees() = default;
LayerTrees::~LayerTrees() = default;

// Makes the layer's tree on first use. `layer` must be 0 to 31, which is not checked here. Query
// loops dereference `m_trees` directly; they may do so because they visit only layers set in
// `m_occupied`, and a bit is set there only after this has made the tree.
b2DynamicTree& LayerTrees::Tree(int layer) {
    auto& tree = m_trees[static_cast<std::size_t>(layer)];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    return *tree;
}

// Decides for the collider as a whole: one oversized fixture sends all its fixtures to the tree,
// since `link.still` is a single flag for all of them. A collider with no body record goes to the
// tree too.
bool LayerTrees::FitsGrid(const ColliderLink& link) const {
    if (!link.body || link.body->moved) return false;
    for (const ColliderLink::Fixture& f : link.fixtures) {
        // Counts cells of the fattened box because that is the box AddToGrid lists. A fattened box
        // from 0.5 to 30.7 on both axes covers cells 0 to 15 each way, 256 in all, and just fits;
        // one more column would not.
        if (CellsOf(Fattened(BoxOf(*f.fixture))).Count() > kMaxCellsPerFixture) return false;
    }
    return true;
}

void LayerTrees::Add(Collider& collider) {
    ColliderLink& link = collider.Link();
    // `inTree` means held in either place, so a second Add does nothing. A collider without
    // fixtures stays unmarked and can be added once it has some.
    if (link.inTree || link.fixtures.empty()) return;
    ++m_version;
    if (FitsGrid(link)) {
        AddToGrid(link);
    } else {
        AddToTree(link);
    }
    link.inTree = true;
}

void LayerTrees::AddToTree(ColliderLink& link) {
    b2DynamicTree& tree = Tree(link.layer);
    for (ColliderLink::Fixture& f : link.fixtures)
        f.proxy = tree.CreateProxy(BoxOf(*f.fixture), f.fixture);
    link.still = false;
    m_counts[static_cast<std::size_t>(link.layer)] += static_cast<int>(link.fixtures.size());
    m_occupied |= 1u << link.layer;
}

// Finds the cell by linear probing, or appends an empty one. The returned reference lasts only
// until the next call that adds a cell, because `m_cells` may reallocate; callers use it at once.
LayerTrees::Cell& LayerTrees::CellAt(std::int32_t x, std::int32_t y) {
    const std::uint64_t key = Key(x, y);
    // With no slots yet the shift is still 64, which is not a valid shift of a 64-bit key, so
    // SlotOf must not be called before the table exists.
    if (!m_slots.empty()) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & mask) {
            const std::int32_t c = m_slots[i];
            // A free slot ends the search. Cells are never removed, so no gap can open in the
            // middle of a probe run, and a half-empty table guarantees that the loop ends.
            if (c < 0) break;
            if (m_cells[static_cast<std::size_t>(c)].key == key) return m_cells[static_cast<std::size_t>(c)];
        }
    }
    // A new cell; the table stays at most half full.
    if ((m_cells.size() + 1) * 2 > m_slots.size()) {
        // Starts at 64 slots and doubles: the 33rd cell needs 66 slots, so the table grows to 128.
        // The size must stay a power of two for the masks used in probing.
        const std::size_t size = std::max<std::size_t>(64, m_slots.size() * 2);
        m_slots.assign(size, -1);
        // SlotOf keeps the top bits of the product: 64 slots give a shift of 58 and slots 0 to 63.
        // This has to be set before the cells are put back, or they would land where later lookups
        // don't start.
        m_slotShift = 64 - std::countr_zero(size);
        for (std::size_t c = 0; c < m_cells.size(); ++c) {
            std::size_t i = SlotOf(m_cells[c].key);
            while (m_slots[i] >= 0)
                i = (i + 1) & (size - 1);
            m_slots[i] = static_cast<std::int32_t>(c);
        }
    }
    // Computed only now because growing the table changes the slot of every key.
    std::size_t i = SlotOf(key);
    while (m_slots[i] >= 0)
        i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = static_cast<std::int32_t>(m_cells.size());
    Cell& cell = m_cells.emplace_back();
    cell.key = key;
    return cell;
}

void LayerTrees::AddToGrid(ColliderLink& link) {
    for (ColliderLink::Fixture& f : link.fixtures) {
        std::int32_t index = m_freeStill;
        if (index >= 0) {
            // Freed entries form a list through `next`, so indices are reused and the other
            // entries keep theirs.
            m_freeStill = m_still[static_cast<std::size_t>(index)].next;
        } else {
            index = static_cast<std::int32_t>(m_still.size());
            m_still.emplace_back();
        }
        // This reference stays valid through the cell loop, as CellAt grows `m_cells` and
        // `m_slots` but not `m_still`.
        Still& e = m_still[static_cast<std::size_t>(index)];
        e.made = BoxOf(*f.fixture);
        e.box = Fattened(e.made);
        e.fixture = f.fixture;
        e.layer = link.layer;
        e.next = -1;
        const CellRange range = CellsOf(e.box);
        for (std::int32_t x = range.x0; x <= range.x1; ++x) {
            for (std::int32_t y = range.y0; y <= range.y1; ++y)
                CellAt(x, y).entries.push_back(index);
        }
        f.proxy = index;
    }
    link.still = true;
    m_stillCount += link.fixtures.size();
    m_stillCounts[static_cast<std::size_t>(link.layer)] += static_cast<int>(link.fixtures.size());
    m_stillLayers |= 1u << link.layer;
}

// Finds the cells to clear from the stored box, so `box` must not change while the entry is live.
// Emptied cells remain in the table. The null fixture marks the entry as free for scans over all
// of `m_still`.
void LayerTrees::FreeEntry(std::int32_t index) {
    Still& e = m_still[static_cast<std::size_t>(index)];
    const CellRange range = CellsOf(e.box);
    for (std::int32_t x = range.x0; x <= range.x1; ++x) {
        for (std::int32_t y = range.y0; y <= range.y1; ++y)
            std::erase(CellAt(x, y).entries, index);
    }
    e.fixture = nullptr;
    e.next = m_freeStill;
    m_freeStill = index;
}

void LayerTrees::RemoveFromGrid(ColliderLink& link) {
    for (ColliderLink::Fixture& f : link.fixtures) {
        FreeEntry(f.proxy);
        f.proxy = -1;
    }
    DropFromGridCounts(link);
}

// Kept apart from RemoveFromGrid because Move frees the entries itself. The layer and the number
// of fixtures must be the same as when the collider was added, or the counts drift and the layer's
// bit is cleared too early or not at all.
void LayerTrees::DropFromGridCounts(ColliderLink& link) {
    m_stillCount -= link.fixtures.size();
    int& count = m_stillCounts[static_cast<std::size_t>(link.layer)];
    count -= static_cast<int>(link.fixtures.size());
    if (count == 0) m_stillLayers &= ~(1u << link.layer);
    link.still = false;
}

void LayerTrees::Remove(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (!link.inTree) return;
    ++m_version;
    if (link.still) {
        RemoveFromGrid(link);
    } else {
        b2DynamicTree& tree = Tree(link.layer);
        for (ColliderLink::Fixture& f : link.fixtures) {
            tree.DestroyProxy(f.proxy);
            f.proxy = -1;
        }
        int& count = m_counts[static_cast<std::size_t>(link.layer)];
        count -= static_cast<int>(link.fixtures.size());
        if (count == 0) m_occupied &= ~(1u << link.layer);
    }
    link.inTree = false;
}

void LayerTrees::Move(Collider& collider, b2Vec2 displacement) {
    ColliderLink& link = collider.Link();
    // Set even when the collider is held nowhere, so that a later Add chooses the tree. Check
    // rejects a grid fixture whose body has this flag, so every collider sharing the body record
    // needs its own Move.
    if (link.body) link.body->moved = true;
    if (!link.inTree) return;
    b2DynamicTree& tree = Tree(link.layer);
    if (link.still) {
        ++m_version;
        // Into the tree as the leaf it would have been there: made from the box the fixture had
        // when it came, then moved.
        for (ColliderLink::Fixture& f : link.fixtures) {
            // `proxy` is about to become a tree id, so the grid index is saved first, and `made`
            // is read before the entry is freed.
            const std::int32_t entry = f.proxy;
            f.proxy = tree.CreateProxy(m_still[static_cast<std::size_t>(entry)].made, f.fixture);
            FreeEntry(entry);
        }
        DropFromGridCounts(link);
        m_counts[static_cast<std::size_t>(link.layer)] += static_cast<int>(link.fixtures.size());
        m_occupied |= 1u << link.layer;
    }
    // Leaves that still hold their fixtures change nothing a gathered list of candidates holds.
    for (const ColliderLink::Fixture& f : link.fixtures) {
        // The version rises only when a leaf was made again, so small moves inside a leaf don't
        // force hinted rays to gather anew.
        if (MoveLeaf(tree, f.proxy, BoxOf(*f.fixture), displacement)) ++m_version;
    }
}

void LayerTrees::ChangeLayer(Collider& collider, int layer) {
    if (collider.Link().layer == layer) return;
    // Remove must run while the link still names the old layer, since it finds the tree and the
    // counts by it. Add then chooses afresh, so a still collider returns to the grid under the new
    // layer.
    Remove(collider);
    collider.Link().layer = layer;
    Add(collider);
}

void LayerTrees::ExpectRays(const b2AABB& region, LayerMask mask) {
    m_hint.active = true;
    m_hint.mask = mask;
    m_hint.region = region;
    // `m_version` starts at 1 and only rises, so 0 never matches it and the next ray that fits the
    // hint gathers its candidates. The hint stays in force until another call replaces it.
    m_hint.version = 0;
}

void LayerTrees::Gather(LayerMask mask, const b2AABB& box, std::vector<Candidate>& out) const {
    out.clear();
    if (mask.value & m_stillLayers) {
        ForEachStillIn(CellsOf(box), mask, [&](const Still& e) {
            // Cells are coarser than boxes, so an entry sharing a cell with `box` may still lie
            // clear of it. The tree part needs no such test, as the tree's Query already compares
            // leaf boxes.
            if (b2TestOverlap(e.box, box)) out.push_back({e.box, e.fixture});
            return true;
        });
    }
    struct FromTree {
        const b2DynamicTree* tree;
        std::vector<Candidate>* out;
        bool QueryCallback(int32 proxy) {
            out->push_back({tree->GetFatAABB(proxy), static_cast<b2Fixture*>(tree->GetUserData(proxy))});
            return true;
        }
    };
    // Takes the set bits from the lowest up: for 0b1010 it visits layer 1, clears that bit, then
    // visits layer 3.
    for (std::uint32_t layers = mask.value & m_occupied; layers != 0; layers &= layers - 1) {
        const b2DynamicTree& tree = *m_trees[static_cast<std::size_t>(std::countr_zero(layers))];
        FromTree walk{&tree, &out};
        tree.Query(&walk, box);
    }
}

// Zero is never handed out, because new entries start with it and would look already visited.
// Although const, this and the walks write stamps, so queries on one object must not run in
// parallel.
std::uint32_t LayerTrees::NextStamp() const {
    if (++m_stamp == 0) {
        // Wrapped round: no entry may keep a stamp a later query could take for its own.
        for (const Still& e : m_still)
            e.stamp = 0;
        m_stamp = 1;
    }
    return m_stamp;
}

// Returns the first mismatch found. It compares every live entry with every cell, so its cost
// grows with the product of the two.
std::string LayerTrees::Check(const b2World& world) const {
    struct Count {
        int leaves = 0;
        bool QueryCallback(int32 /*proxy*/) {
            ++leaves;
            return true;
        }
    };
    b2AABB everywhere;
    everywhere.lowerBound.Set(-FLT_MAX, -FLT_MAX);
    everywhere.upperBound.Set(FLT_MAX, FLT_MAX);
    int held = 0;
    for (std::size_t layer = 0; layer < m_trees.size(); ++layer) {
        Count count;
        if (m_trees[layer]) m_trees[layer]->Query(&count, everywhere);
        if (count.leaves != m_counts[layer])
            return "layer " + std::to_string(layer) + " holds " + std::to_string(count.leaves) +
                   " proxies but counts " + std::to_string(m_counts[layer]);
        if ((count.leaves > 0) != ((m_occupied >> layer) & 1u))
            return "layer " + std::to_string(layer) + " is marked wrongly as occupied or empty";
        if ((m_stillCounts[layer] > 0) != ((m_stillLayers >> layer) & 1u))
            return "layer " + std::to_string(layer) + " is marked wrongly as having still fixtures or none";
        held += count.leaves;
    }

    // The grid: each live entry listed once in each cell its box covers and in no other.
    std::size_t live = 0;
    std::array<int, 32> perLayer{};
    for (std::size_t i = 0; i < m_still.size(); ++i) {
        const Still& e = m_still[i];
        if (!e.fixture) continue;
        ++live;
        ++perLayer[static_cast<std::size_t>(e.layer)];
        const CellRange range = CellsOf(e.box);
        std::int64_t listed = 0;
        for (const Cell& cell : m_cells) {
            const int times = static_cast<int>(
                std::count(cell.entries.begin(), cell.entries.end(), static_cast<std::int32_t>(i)));
            // The casts undo Key, negative coordinates included: x = -1 is stored as 0xffffffff in
            // the upper half and comes back as -1.
            const auto x = static_cast<std::int32_t>(cell.key >> 32);
            const auto y = static_cast<std::int32_t>(cell.key & 0xffffffffu);
            const bool inside = x >= range.x0 && x <= range.x1 && y >= range.y0 && y <= range.y1;
            if (times != (inside ? 1 : 0))
                return "grid entry " + std::to_string(i) + " is listed " + std::to_string(times) +
                       " times in cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            listed += times;
        }
        // The loop above sees only cells that exist. If a box covers four cells and one was never
        // created, the other three pass and only this sum, 3 against 4, shows the gap.
        if (listed != range.Count())
            return "grid entry " + std::to_string(i) + " is missing from some of its cells";
    }
    // The pass over entries skips free ones, so indices left behind in a cell by a freed entry are
    // caught here.
    for (const Cell& cell : m_cells) {
        for (const std::int32_t i : cell.entries) {
            if (i < 0 || static_cast<std::size_t>(i) >= m_still.size() ||
                !m_still[static_cast<std::size_t>(i)].fixture)
                return "a cell lists a free grid entry";
        }
        // Comparing addresses also catches two cells with the same key, as the lookup can reach
        // only one of them.
        if (FindCell(static_cast<std::int32_t>(cell.key >> 32),
                     static_cast<std::int32_t>(cell.key & 0xffffffffu)) != &cell)
            return "a cell cannot be found by its coordinates";
    }
    if (live != m_stillCount)
        return "the grid holds " + std::to_string(live) + " entries but counts " +
               std::to_string(m_stillCount);
    if (perLayer != m_stillCounts) return "the grid's count per layer is wrong";

    int fixtures = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            ++fixtures;
            const Collider& c = *ColliderOf(*f);
            const ColliderLink& link = c.Link();
            std::size_t i = 0;
            while (i < link.fixtures.size() && link.fixtures[i].fixture != f)
                ++i;
            const std::string who = "a fixture of \"" + c.Object().Name() + "\"";
            if (i == link.fixtures.size() || !link.inTree || link.fixtures[i].proxy < 0)
                return who + " has no proxy";
            const std::int32_t id = link.fixtures[i].proxy;
            if (link.still) {
                if (static_cast<std::size_t>(id) >= m_still.size() ||
                    m_still[static_cast<std::size_t>(id)].fixture != f)
                    return who + " is not in the grid";
                const Still& e = m_still[static_cast<std::size_t>(id)];
                if (e.layer != link.layer) return who + " is in the grid under another layer";
                if (link.body && link.body->moved) return who + " is in the grid though its body moved";
                if (!e.box.Contains(BoxOf(*f))) return who + " lies outside its box in the grid";
                // The id is a grid index here, so the tree checks below would misread it.
                continue;
            }
            const b2DynamicTree* tree = m_trees[static_cast<std::size_t>(link.layer)].get();
            if (!tree || tree->GetUserData(id) != f)
                return who + " is not in the tree of its layer " + std::to_string(link.layer);
            if (!tree->GetFatAABB(id).Contains(BoxOf(*f))) return who + " lies outside its box in the tree";
        }
    }
    // Each fixture of the world has been found in its own place by now, so equal totals mean that
    // the trees and the grid hold nothing besides.
    if (fixtures != held + static_cast<int>(m_stillCount))
        return "the world has " + std::to_string(fixtures) + " fixtures, the trees and the grid " +
               std::to_string(held + static_cast<int>(m_stillCount));
    return {};
}

}  // namespace platform::detail
