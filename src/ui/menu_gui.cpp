#include "ui/menu_gui.h"

#include <cstdio>
#include <string>

#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/level_map_type.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr const char* kScrollKeys[] = {"ScrollOne", "ScrollTwo", "ScrollThree"};
constexpr const char* kNotCollected[] = {
    "Not Collected and Schroll_One value is :", "Not Collected and Schroll_Two value is :",
    "Not Collected and Schroll_Three value is :"};
constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void Menu_GUI::Describe(platform::TypeInfo<Menu_GUI>& type) {
    type.Field("scoreText", &Menu_GUI::scoreText)
        .Field("bulletText", &Menu_GUI::bulletText)
        .Field("coinText", &Menu_GUI::coinText)
        .Field("liveTxt", &Menu_GUI::liveTxt)
        .Field("scrollGroup", &Menu_GUI::scrollGroup)
        .Field("scroll1Anim", &Menu_GUI::scroll1Anim)
        .Field("scroll2Anim", &Menu_GUI::scroll2Anim)
        .Field("scroll3Anim", &Menu_GUI::scroll3Anim)
        .Field("scroll1Icon", &Menu_GUI::scroll1Icon)
        .Field("scroll2Icon", &Menu_GUI::scroll2Icon)
        .Field("scroll3Icon", &Menu_GUI::scroll3Icon)
        .Op("CheckScrolls", &Menu_GUI::CheckScrolls);
}

void Menu_GUI::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void Menu_GUI::OnFirstFrame() {
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) {
        if (platform::Text* darts = bulletText.Get()) darts->Object().SetActive(!defaults->defaultBulletMax);
    }
    const LevelMapType* map = LevelMapType::Instance.Get();
    if (map && map->levelType == LEVELTYPE::BossFight) {
        if (platform::SceneObject* group = scrollGroup.Get()) group->SetActive(false);
    }
}

std::string Menu_GUI::ScoreText(int point) {
    char text[16];
    std::snprintf(text, sizeof text, "%07d", point);
    return text;
}

void Menu_GUI::OnUpdate() {
    if (platform::Text* t = scoreText.Get()) {
        const GameManager* manager = GameManager::Instance.Get();
        t->text = ScoreText(manager ? manager->Point : 0);
    }
    if (platform::Text* t = coinText.Get()) t->text = std::to_string(GlobalValue::SavedCoins());
    if (platform::Text* t = bulletText.Get()) {
        const int darts = GlobalValue::Bullets();
        const int limit = GlobalValue::getDartLimited();
        t->text = std::to_string(darts) + "/" + std::to_string(limit);
        t->color = darts >= limit ? kRed : kWhite;
    }
    if (platform::Text* t = liveTxt.Get()) t->text = std::to_string(GlobalValue::SaveLives());
    CheckScrolls(GlobalValue::levelPlaying);
}

void Menu_GUI::CheckScrolls(int LEVELVALUE) {
    for (int i = 1; i <= 3; ++i) {
        // Asked every frame: the key is built on the stack rather than in a heap string.
        char key[48];
        const int length = std::snprintf(key, sizeof key, "%slevel%d", kScrollKeys[i - 1], LEVELVALUE);
        const int value = GlobalValue::GetInt(std::string_view(key, static_cast<std::size_t>(length)), 0);
        if (value == i) {
            if (platform::SceneObject* group = scrollGroup.Get()) group->SetActive(true);
            ScrollCollectAnim(i, true);
        } else if (GetLog().Level() <= platform::LogLevel::Debug) {
            // At info level the three lines would flood the log file.
            GetLog().Debug(kNotCollected[i - 1] + std::to_string(value));
        }
    }
}

void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
    if (ID < 1 || ID > 3) return;
    const platform::Ref<platform::AnimatorComponent>* anims[] = {&scroll1Anim, &scroll2Anim, &scroll3Anim};
    const platform::Ref<platform::Image>* icons[] = {&scroll1Icon, &scroll2Icon, &scroll3Icon};
    if (platform::AnimatorComponent* anim = anims[ID - 1]->Get())
        anim->SetTrigger(noAnimation ? "isCollected" : "collect");
    if (platform::Image* icon = icons[ID - 1]->Get()) icon->color = kWhite;
    GlobalValue::SetInt(
        std::string(kScrollKeys[ID - 1]) + "level" + std::to_string(GlobalValue::levelPlaying), ID);
}
