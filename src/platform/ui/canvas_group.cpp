#include "platform/ui/canvas_group.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace platform {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

void CanvasGroup::OnCreate() {
    UiSystem::Install(GetScene()).Attach(*this);
}

void CanvasGroup::OnDestroy() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Detach(*this);
}

}  // namespace platform
