/*
 * Switches the two arena notices on and off; ShowClean also schedules DisableCo, which hides both.
 */
#include "ui/group_enemy_system_ui.h"

#include "game/instance.h"
#include "platform/core/scene_object.h"

void GroupEnemySystemUI::Describe(platform::TypeInfo<GroupEnemySystemUI>& type) {
    type.Field("warning", &GroupEnemySystemUI::warning)
        .Field("clean", &GroupEnemySystemUI::clean)
        .Op("ShowWarning", &GroupEnemySystemUI::ShowWarning)
        .Op("ShowClean", &GroupEnemySystemUI::ShowClean)
        .Op("DisableCo", &GroupEnemySystemUI::DisableCo);
}

void GroupEnemySystemUI::OnFirstFrame() {
    ReplaceInstance(Instance, *this);
    // Both notices start hidden, whatever their state in the scene.
    DisableCo();
}

void GroupEnemySystemUI::ShowWarning(bool show) {
    if (platform::SceneObject* notice = warning.Get()) notice->SetActive(show);
}

void GroupEnemySystemUI::ShowClean() {
    if (platform::SceneObject* notice = clean.Get()) notice->SetActive(true);
    // The call is made by name, so the string must match the one registered in Describe; rename
    // them together.
    Invoke("DisableCo", 2.0f);
}

void GroupEnemySystemUI::DisableCo() {
    if (platform::SceneObject* notice = warning.Get()) notice->SetActive(false);
    if (platform::SceneObject* notice = clean.Get()) notice->SetActive(false);
}
