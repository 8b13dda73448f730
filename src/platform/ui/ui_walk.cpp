/*
 * Walks a canvas's object tree depth first and gives the visitor each active object with its
 * layout, opacity and raycast state worked out. A node starts as a copy of its parent's, so an
 * object without widget components hands its parent's rectangle and opacity on to its children
 * unchanged.
 */
#include "platform/ui/ui_walk.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

struct Walker {
    const UiSystem& ui;
    float scale;
    const std::function<void(const UiNode&)>& visit;

    void Visit(SceneObject& object, const UiNode& parent, bool isRoot) {
        if (!object.ActiveInHierarchy()) return;
        UiNode node = parent;
        node.object = &object;
        node.parts = ui.PartsOf(object);
        if (node.parts) {
            // The canvas's own object keeps the full-screen rectangle it was given, even when it
            // has a RectTransform.
            if (const RectTransform* rt = node.parts->rect.Get(); rt && !isRoot)
                node.rect = rt->Layout(parent.rect, scale);
            if (const CanvasGroup* group = node.parts->group.Get(); group && group->Enabled()) {
                // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 leaves
                // 0.25.
                node.alpha *= Clamp01(group->alpha);
                node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            }
        }
        visit(node);
        // By index: the list is the transform's own, and nothing here changes it.
        const std::vector<Transform*>& children = object.GetTransform().Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            Visit(children[i]->Object(), node, false);
    }
};

}  // namespace

void WalkCanvas(const Canvas& canvas, const UiSystem& ui, Vec2 screenSize,
                const std::function<void(const UiNode&)>& visit) {
    Walker walker{ui, canvas.ScaleFor(screenSize), visit};
    UiNode root;
    root.rect = {{0.0f, 0.0f}, screenSize};
    root.scale = walker.scale;
    walker.Visit(canvas.Object(), root, true);
}

}  // namespace platform
