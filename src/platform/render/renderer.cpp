/*
 * Supplies the geometry helpers for renderers and the sink that turns quads, lines and points into
 * draw items. `SetSorting` stores a layer and an order in the sink, and `Push` stamps them on each
 * new item until the next call. The add methods work out world bounds first, because culling later
 * relies on them alone, then fill in the fields their kind needs.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/sorting_layers.h"

namespace platform {

void Renderer::Describe(TypeInfo<Renderer>& type) {
    type.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

// With an identity transform, a rectangle from (-1, 0) to (1, 2) gives the origin (-1, 0) and the
// axes (2, 0) and (0, 2), hence the corners (-1, 0), (1, 0), (1, 2), (-1, 2).
std::array<Vec2, 4> WorldCorners(const Transform& transform, const Rect& local) {
    // One point and two axes instead of four full transforms: the corners of a parallelogram.
    const std::array<Vec3, 3> world = transform.TransformPointAndVectors(
        {local.min.x, local.min.y, 0.0f}, {local.max.x - local.min.x, 0.0f, 0.0f},
        {0.0f, local.max.y - local.min.y, 0.0f});
    const Vec2 origin = world[0].xy(), alongX = world[1].xy(), alongY = world[2].xy();
    return {origin, origin + alongX, origin + alongX + alongY, origin + alongY};
}

Rect BoundsOf(const std::array<Vec2, 4>& corners) {
    // Starts from a real corner, as starting from zero would stretch the bounds to the world
    // origin.
    Rect r{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
        r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
    }
    return r;
}

void DrawSink::SetSorting(std::string_view layerName, int order) {
    // Renderers come in runs on one layer: its name is looked up once per run.
    if (!m_haveLayer || layerName != m_layerName) {
        // An unknown name is remembered with its fallback index too, so a run of renderers using
        // it resolves it once.
        m_layer = m_layers->Resolve(layerName, *m_log);
        m_layerName = layerName;
        m_haveLayer = true;
    }
    m_order = order;
}

// The reference points into the `items` vector, and the next `Push` may move its storage: finish
// filling one item before adding another.
DrawItem& DrawSink::Push(DrawKind kind, Rect bounds, Color color) {
    DrawItem& item = m_list->items.emplace_back();
    item.kind = kind;
    item.layer = m_layer;
    item.order = m_order;
    // The item is already in the list, so its index is the size minus one: the first gets 0.
    item.sequence = static_cast<std::uint32_t>(m_list->items.size() - 1);
    item.bounds = bounds;
    item.color = color;
    return item;
}

void DrawSink::AddQuad(const std::array<Vec2, 4>& corners, const SpriteRef& sprite, Color color,
                       const Material& material, bool flipX, bool flipY) {
    const Color tint{color.r * material.color.r, color.g * material.color.g, color.b * material.color.b,
                     color.a * material.color.a};
    DrawItem& item = Push(DrawKind::Sprite, BoundsOf(corners), tint);
    item.corners = corners;
    item.sprite = sprite;
    item.flipX = flipX;
    item.flipY = flipY;
    item.textureOffset = material.textureOffset;
    item.flash = Clamp01(material.GetFloat(Material::kFlash));
}

void DrawSink::AddLine(std::span<const Vec2> points, float width, Color color, const Material& material) {
    // Returns before `Push`, so no item is left behind without a segment to draw.
    if (points.size() < 2) return;
    Rect bounds{points[0], points[0]};
    for (const Vec2& p : points) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    // Half the width lies on each side of the path: a width of 0.2 grows the bounds by 0.1 all
    // round. A negative width adds nothing, as it would otherwise shrink them.
    const float half = std::max(width, 0.0f) * 0.5f;
    bounds.min -= Vec2{half, half};
    bounds.max += Vec2{half, half};
    const Color tint{color.r * material.color.r, color.g * material.color.g, color.b * material.color.b,
                     color.a * material.color.a};
    DrawItem& item = Push(DrawKind::Line, bounds, tint);
    item.width = width;
    item.textureOffset = material.textureOffset;
    item.flash = Clamp01(material.GetFloat(Material::kFlash));
    // Read before the points are appended: with 10 points stored and 4 to add, the line owns
    // indices 10 to 13.
    item.firstPoint = static_cast<std::uint32_t>(m_list->linePoints.size());
    item.pointCount = static_cast<std::uint32_t>(points.size());
    m_list->linePoints.insert(m_list->linePoints.end(), points.begin(), points.end());
}

// Takes no material, so the colour is stored as given. A size of 1 at (3, 2) has bounds from (2.5,
// 1.5) to (3.5, 2.5).
void DrawSink::AddPoint(Vec2 center, float size, Color color) {
    const float half = std::max(size, 0.0f) * 0.5f;
    DrawItem& item = Push(DrawKind::Point, {center - Vec2{half, half}, center + Vec2{half, half}}, color);
    item.corners[0] = center;
    item.width = size;
}

}  // namespace platform
