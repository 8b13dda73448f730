#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

/// The heads-up display.
class Menu_GUI final : public platform::Behaviour {
public:
    static inline platform::Ref<Menu_GUI> Instance;

    /// Holds the three scroll icons.
    platform::Ref<platform::SceneObject> scrollGroup;

    static void Describe(platform::TypeInfo<Menu_GUI>& type);

    /// Shows the scroll icons of the scrolls recorded for `LEVELVALUE`.
    void CheckScrolls(int LEVELVALUE);
    /// Records scroll `ID` (1..3) of the level being played; other IDs do nothing.
    void ScrollCollectAnim(int ID, bool noAnimation);

protected:
    void OnCreate() override;
};
