#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/render/render_list.h"

namespace platform {

class Transform;

class Log;
class SortingLayers;

/// Where renderers put their draw items at render time. Positions are world units.
class DrawSink {
public:
    DrawSink(RenderList& list, SortingLayers& layers, Log& log)
        : m_list(&list), m_layers(&layers), m_log(&log) {}

    /// Items added from now on sort on this layer (a `SortingLayers` name; unknown names sort as
    /// "Default") and with this order in the layer.
    void SetSorting(std::string_view layerName, int order);
    [[nodiscard]] int Layer() const { return m_layer; }
    [[nodiscard]] int Order() const { return m_order; }

    /// A quad; `corners` are the texture's bottom-left, bottom-right, top-right, top-left in world space.
    void AddQuad(const std::array<Vec2, 4>& corners, const SpriteRef& sprite, Color color,
                 const Material& material, bool flipX = false, bool flipY = false);
    /// A polyline; fewer than two points draw nothing.
    void AddLine(std::span<const Vec2> points, float width, Color color, const Material& material);
    /// A particle square of `size` world units.
    void AddPoint(Vec2 center, float size, Color color);

private:
    DrawItem& Push(DrawKind kind, Rect bounds, Color color);
    RenderList* m_list;
    SortingLayers* m_layers;
    Log* m_log;
    int m_layer = 0;
    int m_order = 0;
    // The name `m_layer` was resolved from.
    std::string m_layerName;
    bool m_haveLayer = false;
};

/// The world corners of `local` (a rectangle in the object's own space) under `transform`, in the
/// order bottom-left, bottom-right, top-right, top-left of the unmirrored rectangle. A yaw of 180
/// degrees or a negative scale mirrors them.
[[nodiscard]] std::array<Vec2, 4> WorldCorners(const Transform& transform, const Rect& local);
/// The axis-aligned bounds of four corners.
[[nodiscard]] Rect BoundsOf(const std::array<Vec2, 4>& corners);

/// The base of everything drawn in the world: sprites, lines, particles, tile maps, trails.
/// Designed for extension: a backend-independent drawable derives from it and fills `CollectDraws`.
class Renderer : public Behaviour {
public:
    /// A name from `SortingLayers`; unknown names sort as "Default" (with one warning).
    std::string sortingLayerName = "Default";
    /// Within the layer, higher draws later (on top).
    int sortingOrder = 0;
    Material material;

    static void Describe(TypeInfo<Renderer>& type);

    /// Adds this renderer's items. Called at render time, only while active and enabled, with the
    /// sink's sorting already set from `sortingLayerName` and `sortingOrder`.
    virtual void CollectDraws(DrawSink& sink) const = 0;
    /// World bounds of what it draws now (a zero-size rectangle at the object when nothing).
    [[nodiscard]] virtual Rect Bounds() const = 0;
};

}  // namespace platform
