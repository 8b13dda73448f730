/*
 * Works out the factor that maps reference pixels to screen pixels, and enters the canvas in the
 * scene's UI system while it is enabled. The screen size is read afresh on each call and nothing
 * is cached, so a resize shows at the next query.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    // Guards the divisions and logarithms below: a zero size, as a screen without area would give,
    // yields a neutral 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 with an
    // even match, which a straight blend of the ratios would not.
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    // With ratios 1.5 and 2 and a match of 0.5 this gives the square root of 3, about 1.73.
    return std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::ScreenSize() const {
    const Screen& screen = Screen::Of(GetEngine());
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Canvas::ScaleFactor() const {
    return ScaleFor(ScreenSize());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    const float scale = ScaleFactor();
    return scale > 0.0f ? screenPoint / scale : screenPoint;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    // Each canvas found on the way up replaces the last, so the outermost wins, enabled or not.
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

void Canvas::OnEnable() {
    UiSystem::Install(GetScene()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->RemoveCanvas(*this);
}

}  // namespace platform
