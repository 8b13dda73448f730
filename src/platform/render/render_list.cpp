/*
 * Turns a scene and a camera into a flat list of draw items, ready for a backend to walk front to
 * end. The view is filled in first, then the renderers write through one shared `DrawSink` into
 * the same list. Items outside the view are dropped before the sort, so the sort handles only what
 * remains.
 */
#include "platform/render/render_list.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"

namespace platform {

// World y grows upwards and screen y downwards, so y is measured from the top edge of the view.
// With a size of 5 and a height of 720 there are 72 pixels per unit, and a point 1 unit below the
// top edge lands at y = 72.
Vec2 RenderView::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - worldRect.min.x) * ppu, (worldRect.max.y - world.y) * ppu};
}

// A size of zero or less gives 0 instead of dividing by it.
float RenderView::PixelsPerUnit() const {
    return orthographicSize > 0.0f ? static_cast<float>(screenHeight) / (2.0f * orthographicSize) : 0.0f;
}

namespace {

// Whether a behaviour is a renderer depends on its dynamic type alone. A frame asks it of every
// behaviour in the scene, and a dynamic_cast that fails walks the whole class tree each time: the
// answer is worked out once per type instead.
const Renderer* AsRenderer(const Behaviour& behaviour) {
    // One map per thread, so lookups need no lock.
    thread_local std::unordered_map<const std::type_info*, bool> isRenderer;
    const std::type_info* type = &typeid(behaviour);
    auto known = isRenderer.find(type);
    if (known == isRenderer.end())
        known = isRenderer.emplace(type, dynamic_cast<const Renderer*>(&behaviour) != nullptr).first;
    // The cached answer holds for the exact dynamic type, which is what makes the unchecked cast
    // valid here.
    return known->second ? static_cast<const Renderer*>(&behaviour) : nullptr;
}

}  // namespace

void RenderList::Clear() {
    items.clear();
    linePoints.clear();
    culled = 0;
}

int RenderList::Count(DrawKind kind) const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [kind](const DrawItem& i) { return i.kind == kind; }));
}

void BuildRenderList(Scene& scene, const Camera& camera, RenderList& out) {
    out.Clear();
    Engine& engine = scene.GetEngine();
    const Screen& screen = Screen::Of(engine);
    out.view.center = camera.RenderCenter();
    out.view.orthographicSize = camera.orthographicSize;
    out.view.screenWidth = screen.width;
    out.view.screenHeight = screen.height;
    out.view.background = camera.backgroundColor;
    out.view.worldRect = camera.RenderViewRect();

    DrawSink sink(out, SortingLayers::Of(engine), engine.GetLog());
    for (const Behaviour* b : scene.FindObjectsOfType<Behaviour>()) {
        const Renderer* r = AsRenderer(*b);
        if (!r || !r->Enabled()) continue;
        sink.SetSorting(r->sortingLayerName, r->sortingOrder);
        r->CollectDraws(sink);
    }

    const Rect view = out.view.worldRect;
    const auto visibleEnd = std::remove_if(out.items.begin(), out.items.end(),
                                           [&view](const DrawItem& i) { return !i.bounds.Overlaps(view); });
    // Counted before the erase, which invalidates `visibleEnd`. `linePoints` is not compacted, so
    // the `firstPoint` of the lines that stay remains right.
    out.culled = static_cast<int>(out.items.end() - visibleEnd);
    out.items.erase(visibleEnd, out.items.end());
    const auto before = [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // `sequence` differs for each item, so no two compare equal and the unstable `std::sort`
        // still gives one fixed order.
        return a.sequence < b.sequence;
    };
    // Scenes often gather already in drawing order (one layer, one order): one pass tells.
    if (!std::is_sorted(out.items.begin(), out.items.end(), before))
        std::sort(out.items.begin(), out.items.end(), before);
}

RenderList BuildRenderList(Scene& scene, const Camera& camera) {
    RenderList list;
    BuildRenderList(scene, camera, list);
    return list;
}

}  // namespace platform
