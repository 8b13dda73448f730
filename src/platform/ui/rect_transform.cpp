/*
 * Resolves anchors, pivot, size and local scale into a screen rectangle. Layout handles one level
 * from the parent's rectangle; ScreenRect starts with the whole screen and applies Layout from the
 * canvas's child down to this widget. SetScreenPosition goes the other way, turning a distance on
 * screen into a change of anchoredPosition. No result is stored, so each query walks the hierarchy
 * again.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

#include <utility>
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace platform {

void RectTransform::Describe(TypeInfo<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("size", &RectTransform::size);
}

Rect RectTransform::Layout(const Rect& parentRect, float scale) const {
    const Vec2 parentSize = parentRect.Size();
    const Vec2 lo{parentRect.min.x + anchorMin.x * parentSize.x,
                  parentRect.min.y + anchorMin.y * parentSize.y};
    const Vec2 hi{parentRect.min.x + anchorMax.x * parentSize.x,
                  parentRect.min.y + anchorMax.y * parentSize.y};
    const Vec2 span = hi - lo;
    const Vec3 localScale = GetTransform().LocalScale();
    // The anchor span is already in screen pixels, so only size takes the canvas scale. Anchors 0
    // to 1 in a 1000 wide parent with size -20 at scale 1.5 give 970, a margin of 15 on each side
    // with a centred pivot.
    const Vec2 extent{(span.x + size.x * scale) * localScale.x, (span.y + size.y * scale) * localScale.y};
    // Local scale is left out here, which is what keeps the pivot in place while the rectangle
    // grows around it.
    const Vec2 pivotPoint{lo.x + span.x * pivot.x + anchoredPosition.x * scale,
                          lo.y + span.y * pivot.y + anchoredPosition.y * scale};
    Rect r;
    r.min = {pivotPoint.x - extent.x * pivot.x, pivotPoint.y - extent.y * pivot.y};
    r.max = r.min + extent;
    // A negative scale or size turns the rectangle inside out; keep min below max.
    if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
    if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    return r;
}

namespace {

// The chain from just below the root canvas down to `object`, and that canvas.
const Canvas* ChainBelowCanvas(SceneObject& object, std::vector<SceneObject*>& chain) {
    const Canvas* root = Canvas::RootOf(object);
    if (!root) return nullptr;
    // Stops before the canvas object, so a RectTransform on the root canvas itself has no effect
    // on the layout.
    for (SceneObject* o = &object; o && o != &root->Object(); o = o->Parent())
        chain.push_back(o);
    return root;
}

}  // namespace

Rect RectTransform::ScreenRect() const {
    std::vector<SceneObject*> chain;
    const Canvas* canvas = ChainBelowCanvas(Object(), chain);
    const Screen& screen = Screen::Of(GetEngine());
    Rect rect{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    if (!canvas) return rect;
    const float scale = canvas->ScaleFactor();
    // The chain was gathered from the widget upwards; going backwards gives each Layout its
    // parent's finished rectangle. Objects without a RectTransform pass the rectangle on
    // unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const auto* rt = (*it)->GetComponent<RectTransform>()) rect = rt->Layout(rect, scale);
    }
    return rect;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const Rect now = ScreenRect();
    const Canvas* canvas = Canvas::RootOf(Object());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Vec2 pivotNow{now.min.x + now.Size().x * pivot.x, now.min.y + now.Size().y * pivot.y};
    // Layout multiplies anchoredPosition by the scale, so the distance is divided by it: 30 screen
    // pixels at scale 1.5 add 20. A scale of zero leaves the widget where it is.
    if (scale > 0.0f) anchoredPosition += (screenPoint - pivotNow) / scale;
}

void RectTransform::OnCreate() {
    UiSystem::Install(GetScene()).Attach(*this);
}

void RectTransform::OnDestroy() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Detach(*this);
}

}  // namespace platform
