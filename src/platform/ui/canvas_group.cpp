/*
 * Answers whether the panel groups at or above an object let it be used or hit by pointers. The
 * questions share one upward walk that looks for a group that forbids, so one refusal anywhere
 * wins and an inner group cannot lift it. The memo overload stores the groups it finds and repeats
 * the walk only when the structure version has moved on.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace platform {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {

// Every button asks this every frame, up its whole hierarchy: the class is final, so comparing the
// dynamic type finds the same groups as a cast, for a fraction of its cost.
template <class Test>
bool AnyGroupAbove(const SceneObject& object, Test test) {
    // The walk starts at the object itself, so a group on the same object counts too.
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const bool found = o->AnyBehaviour([&test](const Behaviour& b) {
            return typeid(b) == typeid(CanvasGroup) && test(static_cast<const CanvasGroup&>(b));
        });
        if (found) return true;
    }
    return false;
}

}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    return !AnyGroupAbove(object, [](const CanvasGroup& g) { return g.Enabled() && !g.interactable; });
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object, Above& memo) {
    // The memo holds raw pointers, so this check must come before they are used: a group that was
    // removed changes the version and is dropped here.
    if (memo.structure != SceneObject::StructureVersion()) {
        memo.groups.clear();
        (void)AnyGroupAbove(object, [&memo](const CanvasGroup& g) {
            memo.groups.push_back(&g);
            // Returning false keeps the walk going to the top, so disabled groups are collected
            // too and one enabled later counts without a new walk.
            return false;
        });
        memo.structure = SceneObject::StructureVersion();
    }
    return std::none_of(memo.groups.begin(), memo.groups.end(),
                        [](const CanvasGroup* g) { return g->Enabled() && !g->interactable; });
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject& object) {
    return !AnyGroupAbove(object, [](const CanvasGroup& g) { return g.Enabled() && !g.blocksRaycasts; });
}

void CanvasGroup::OnCreate() {
    UiSystem::Install(GetScene()).Attach(*this);
}

void CanvasGroup::OnDestroy() {
    if (UiSystem* ui = UiSystem::Of(GetScene())) ui->Detach(*this);
}

}  // namespace platform
