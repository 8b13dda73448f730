#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/render/color_target.h"

namespace platform {

class SceneObject;

/// A panel's group settings, for its object and everything below: opacity (multiplied through
/// nested groups), whether its buttons are usable, and whether it takes pointers at all. Its
/// opacity fades like a colour's alpha (`ColorTarget`: red, green and blue are ignored).
class CanvasGroup final : public Behaviour, public ColorTarget {
public:
    /// 0..1.
    float alpha = 1.0f;
    /// Buttons below are usable.
    bool interactable = true;
    /// Pointers hit widgets below; false lets them through to what lies under the panel.
    bool blocksRaycasts = true;

    static void Describe(TypeInfo<CanvasGroup>& type);

    [[nodiscard]] Color GetColor() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
    void SetColor(Color color) override { alpha = color.a; }

    /// Every enabled group at or above `object` is interactable.
    [[nodiscard]] static bool GroupsAllowInteraction(const SceneObject& object);
    /// The groups at or above one object, kept for the same question every frame.
    struct Above {
        std::uint64_t structure = 0;  // SceneObject::StructureVersion they were found at
        std::vector<const CanvasGroup*> groups;
    };
    /// The same answer, with the groups found again only when the hierarchy or any object's
    /// behaviours changed since `memo` was filled; their fields are read as they are now.
    [[nodiscard]] static bool GroupsAllowInteraction(const SceneObject& object, Above& memo);
    /// Every enabled group at or above `object` blocks raycasts (takes pointers).
    [[nodiscard]] static bool GroupsBlockRaycasts(const SceneObject& object);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace platform
