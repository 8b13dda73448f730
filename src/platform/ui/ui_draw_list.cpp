/*
 * Flattens the scene's widgets into one list for a backend to draw. BuildUiDrawList takes the
 * canvases in the order UiSystem gives, walks each one and lets its graphics append their own
 * items, so an item's place in the list is its paint order. Mesh items hold no geometry
 * themselves: they name a run in the shared vertex array, so items and vertices must be filled and
 * cleared together.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_walk.h"

namespace platform {

void UiDrawList::Clear() {
    items.clear();
    vertices.clear();
}

void UiDrawList::AddQuad(const Rect& rect, const Rect& uv, Color color, const SpriteRef& sprite,
                         SceneObject* source) {
    UiDrawItem& item = items.emplace_back();
    item.kind = UiDrawKind::Mesh;
    item.rect = rect;
    item.color = color;
    item.sprite = sprite;
    item.source = source;
    // Read before the insert below, while the array's size is still the index of this quad's first
    // vertex.
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    item.vertexCount = 6;
    const UiVertex tl{rect.min, uv.min};
    const UiVertex tr{{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}};
    const UiVertex br{rect.max, uv.max};
    const UiVertex bl{{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}};
    vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
}

void UiDrawList::AddFan(Vec2 center, std::span<const Vec2> rim, const Rect& frame, Color color,
                        const SpriteRef& sprite, SceneObject* source) {
    if (rim.size() < 2) return;
    const Vec2 size = frame.Size();
    // The point's place in the frame as a fraction: in a frame from x 100 to 300, x 150 gives
    // 0.25. A frame without width or height gives 0 instead of dividing by zero.
    const auto uvOf = [&](Vec2 p) {
        return Vec2{size.x > 0.0f ? (p.x - frame.min.x) / size.x : 0.0f,
                    size.y > 0.0f ? (p.y - frame.min.y) / size.y : 0.0f};
    };
    UiDrawItem& item = items.emplace_back();
    item.kind = UiDrawKind::Mesh;
    item.rect = frame;
    item.color = color;
    item.sprite = sprite;
    item.source = source;
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    const UiVertex mid{center, uvOf(center)};
    // Each pair of neighbouring rim points makes a triangle with the centre, so 5 points give 4
    // triangles and 12 vertices. The last point is not joined to the first; a closed shape has to
    // repeat it.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        vertices.push_back(mid);
        vertices.push_back({rim[i], uvOf(rim[i])});
        vertices.push_back({rim[i + 1], uvOf(rim[i + 1])});
    }
    item.vertexCount = static_cast<std::uint32_t>(vertices.size()) - item.firstVertex;
}

const UiDrawItem* UiDrawList::Find(const SceneObject& object) const {
    for (const UiDrawItem& item : items) {
        if (item.source.Get() == &object) return &item;
    }
    return nullptr;
}

void BuildUiDrawList(Scene& scene, UiDrawList& out) {
    out.Clear();
    const Screen& screen = Screen::Of(scene.GetEngine());
    out.screenWidth = screen.width;
    out.screenHeight = screen.height;
    const UiSystem* ui = UiSystem::Of(scene);
    // The list was cleared above, so a scene without a UI system yields an empty list and not the
    // previous frame's items.
    if (!ui) return;
    const Vec2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const Canvas* canvas : ui->Canvases()) {
        WalkCanvas(*canvas, *ui, screenSize, [&out](const UiNode& node) {
            if (node.alpha <= 0.0f || !node.parts) return;
            if (const Graphic* g = node.parts->graphic.Get(); g && g->Enabled())
                g->AddDraws(out, node.rect, node.scale, node.alpha);
        });
    }
}

UiDrawList BuildUiDrawList(Scene& scene) {
    UiDrawList out;
    BuildUiDrawList(scene, out);
    return out;
}

}  // namespace platform
