#include "ui/menu_gui.h"

#include <string>

#include "game/global_value.h"
#include "game/instance.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace {
constexpr const char* kScrollKeys[] = {"ScrollOne", "ScrollTwo", "ScrollThree"};
constexpr const char* kNotCollected[] = {
    "Not Collected and Schroll_One value is :", "Not Collected and Schroll_Two value is :",
    "Not Collected and Schroll_Three value is :"};
}  // namespace

void Menu_GUI::Describe(platform::TypeInfo<Menu_GUI>& type) {
    type.Field("scrollGroup", &Menu_GUI::scrollGroup).Op("CheckScrolls", &Menu_GUI::CheckScrolls);
}

void Menu_GUI::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void Menu_GUI::CheckScrolls(int LEVELVALUE) {
    const std::string suffix = "level" + std::to_string(LEVELVALUE);
    for (int i = 1; i <= 3; ++i) {
        const int value = GlobalValue::GetInt(std::string(kScrollKeys[i - 1]) + suffix, 0);
        if (value == i) {
            if (platform::SceneObject* group = scrollGroup.Get()) group->SetActive(true);
            ScrollCollectAnim(i, true);
        } else {
            GetLog().Info(kNotCollected[i - 1] + std::to_string(value));
        }
    }
}

void Menu_GUI::ScrollCollectAnim(int ID, bool /*noAnimation*/) {
    if (ID < 1 || ID > 3) return;
    GlobalValue::SetInt(
        std::string(kScrollKeys[ID - 1]) + "level" + std::to_string(GlobalValue::levelPlaying), ID);
}
