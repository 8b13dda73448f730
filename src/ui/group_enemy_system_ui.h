#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// The arena notices on the heads-up display: the warning while a fight or a scripted look is on,
/// and the "clean" notice for 2 seconds when an arena is cleared.
class GroupEnemySystemUI final : public platform::Behaviour {
public:
    /// Registered on the first frame.
    static inline platform::Ref<GroupEnemySystemUI> Instance;

    platform::Ref<platform::SceneObject> warning;
    platform::Ref<platform::SceneObject> clean;

    static void Describe(platform::TypeInfo<GroupEnemySystemUI>& type);

    void ShowWarning(bool show);
    /// Shows the clean notice; both notices hide 2 seconds later.
    void ShowClean();
    void DisableCo();

protected:
    void OnFirstFrame() override;
};
