/*
 * Pages through the level map, sets the look of level and world buttons from stored progress, and
 * starts a level. Showing the map picks a page from the highest unlocked level; Next and Pre run
 * Turn, which moves currentPos, swaps the page under the flash and refreshes the paging buttons.
 * Level and world buttons read GlobalValue once, on their first frame, so later progress needs a
 * scene reload to show. A level's LoadScene checks the lock and the map, stores levelPlaying and
 * hands over to LoadMenuScene.
 */
#include "ui/map_controller_ui.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/level_manager.h"
#include "menus/main_menu_home_scene.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/black_screen_ui.h"
#include "ui/main_menu_loading.h"

namespace {

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

void Usable(const platform::Ref<platform::Button>& button, bool usable) {
    if (platform::Button* b = button.Get()) b->interactable = usable;
}

// The map's flash is a world sprite in scenes that have one, else the canvas's black screen.
void FlashShow(float seconds) {
    if (BlackScreenSprite* sprite = BlackScreenSprite::instance.Get()) {
        sprite->Show(seconds);
    } else if (BlackScreenUI* screen = BlackScreenUI::instance.Get()) {
        screen->Show(seconds);
    }
}

void FlashHide(float seconds) {
    if (BlackScreenSprite* sprite = BlackScreenSprite::instance.Get()) {
        sprite->Hide(seconds);
    } else if (BlackScreenUI* screen = BlackScreenUI::instance.Get()) {
        screen->Hide(seconds);
    }
}

constexpr float kFlashSeconds = 0.1f;

}  // namespace

void MapControllerUI::Describe(platform::TypeInfo<MapControllerUI>& type) {
    type.Field("BlockLevel", &MapControllerUI::BlockLevel)
        .Field("totalMaps", &MapControllerUI::totalMaps)
        .Field("howManyBlocks", &MapControllerUI::howManyBlocks)
        .Field("levelPerBlock", &MapControllerUI::levelPerBlock)
        .Field("currentPos", &MapControllerUI::currentPos)
        .Field("MapSound", &MapControllerUI::MapSound)
        .Field("btnNext", &MapControllerUI::btnNext)
        .Field("btnPre", &MapControllerUI::btnPre)
        .Field("MainMenu", &MapControllerUI::MainMenu)
        .Field("MapWorld", &MapControllerUI::MapWorld)
        .Field("allowPressButton", &MapControllerUI::allowPressButton)
        .Op("Next", &MapControllerUI::Next)
        .Op("Pre", &MapControllerUI::Pre)
        .Op("OnBackClick", &MapControllerUI::OnBackClick)
        .Op("UnlockAllLevels", &MapControllerUI::UnlockAllLevels)
        .Op("SetCurrentWorld", &MapControllerUI::SetCurrentWorld);
}

void MapControllerUI::OnCreate() {
    GlobalValue::Bind(GetEngine());
    // OnEnable compares instance as well, so a rejected duplicate that still gets enabled changes
    // neither the music nor the page.
    if (!RegisterIfFirst(instance, *this)) GetScene().Destroy(Object());
}

int MapControllerUI::OpeningPage(int levelHighest) const {
    // Page p holds levels (p - 1) * levelPerBlock + 1 to p * levelPerBlock, so the last level of
    // a page opens that page, not the next one.
    const int perPage = std::max(1, levelPerBlock);
    // With 10 levels a page and 3 blocks, level 10 gives 9 / 10 + 1 = 1, level 11 gives 10 / 10 +
    // 1 = 2, and level 45 gives 5, clamped to 3. The lower limits of 1 prevent a division by zero
    // and keep the upper bound of std::clamp from falling below its lower one, which would be
    // undefined.
    return std::clamp((std::max(1, levelHighest) - 1) / perPage + 1, 1, std::max(1, howManyBlocks));
}

void MapControllerUI::OnEnable() {
    if (instance.Get() != this) return;
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlayMusic(sound->musicWorldChoose, true);
    GetLog().Warning("ON ENALBE");
    // Turn clears this flag and sets it back only at its end; setting it here keeps paging usable
    // if an earlier turn did not get that far.
    allowPressButton = true;
    SetCurrentWorld(OpeningPage(GlobalValue::LevelHighest()));
}

void MapControllerUI::OnFirstFrame() {
    UpdateButtons();
}

void MapControllerUI::OnDisable() {
    // Also runs when the menu scene is torn down: the sound service may be gone already.
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlayMusic(sound->musicsGame, true);
}

void MapControllerUI::SetCurrentWorld(int world) {
    GetLog().Info(std::to_string(world));
    currentPos = world;
    ShowPage();
    UpdateButtons();
}

void MapControllerUI::ShowPage() {
    platform::SceneObject* pages = BlockLevel.Get();
    if (!pages) return;
    for (platform::SceneObject* page : pages->Children())
        page->SetActive(false);
    GetLog().Info(std::to_string(currentPos));
    const auto& children = pages->Children();
    // Pages count from 1 and children from 0, so currentPos 2 shows child 1. A position without a
    // child, such as the initial 0, fails the range check and leaves all pages hidden.
    const int index = currentPos - 1;
    if (index >= 0 && index < static_cast<int>(children.size()))
        children[static_cast<std::size_t>(index)]->SetActive(true);
}

// With totalMaps 3, page 1 allows only Next, page 2 both and page 3 only Pre. The limit here is
// totalMaps while OpeningPage uses howManyBlocks, so a change in the number of pages concerns both
// fields.
void MapControllerUI::UpdateButtons() {
    Usable(btnNext, currentPos < totalMaps);
    Usable(btnPre, currentPos > 1);
}

void MapControllerUI::Next() {
    if (!allowPressButton) return;
    StartSequence(Turn(+1));
}

void MapControllerUI::Pre() {
    if (!allowPressButton) return;
    StartSequence(Turn(-1));
}

platform::Sequence MapControllerUI::Turn(int step) {
    allowPressButton = false;
    SoundManager::Click();
    // The end depends on the direction: with totalMaps 3, a step of +1 from page 3 meets end 3, so
    // the click sounds but no flash or page change follows.
    const int end = step > 0 ? totalMaps : 1;
    if (currentPos != end) {
        currentPos += step;
        FlashShow(kFlashSeconds);
        // The position has already changed, but the old page stays up until this wait is over, so
        // that the swap happens behind the flash.
        co_await platform::WaitForSeconds{kFlashSeconds};
        ShowPage();
        FlashHide(kFlashSeconds);
        UpdateButtons();
    }
    allowPressButton = true;
}

void MapControllerUI::OnBackClick() {
    // The main menu keeps the stack of open panels; on its own the map swaps the two panels.
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get()) {
        home->Back();
    } else {
        Show(MainMenu, true);
        Show(MapWorld, false);
    }
    // Hiding the map already put the game music back; the map's own clip replaces it here.
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->AudioClipChange(MapSound);
        sound->PlayAudio();
    } else {
        GetLog().Warning("CustomSoundManger.instance is null. Make sure it is properly set.");
    }
}

void MapControllerUI::UnlockAllLevels() {
    // Adds to the stored value, so 5 becomes 1005 and a second press makes it 2005. The reload has
    // to follow, because the level buttons read the progress only on their first frame.
    GlobalValue::LevelHighest(GlobalValue::LevelHighest() + 1000);
    GetEngine().LoadScene(GetScene().BuildIndex());
    SoundManager::Click();
}

void MainMenu_Level::Describe(platform::TypeInfo<MainMenu_Level>& type) {
    type.Field("loadSceneManual", &MainMenu_Level::loadSceneManual)
        .Field("loadSceneManualName", &MainMenu_Level::loadSceneManualName)
        .Field("levelNumber", &MainMenu_Level::levelNumber)
        .Field("imgLock", &MainMenu_Level::imgLock)
        .Field("imgOpen", &MainMenu_Level::imgOpen)
        .Field("imgPass", &MainMenu_Level::imgPass)
        .Field("TextLevel", &MainMenu_Level::TextLevel)
        .Field("disableStarGroup", &MainMenu_Level::disableStarGroup)
        .Field("StarGroup", &MainMenu_Level::StarGroup)
        .Field("Star1", &MainMenu_Level::Star1)
        .Field("Star2", &MainMenu_Level::Star2)
        .Field("Star3", &MainMenu_Level::Star3)
        .Op("LoadScene", &MainMenu_Level::LoadScene);
}

void MainMenu_Level::OnFirstFrame() {
    GlobalValue::Bind(GetEngine());
    const int highest = GlobalValue::LevelHighest();
    Show(imgLock, false);
    Show(imgOpen, false);
    Show(imgPass, false);
    // Only the current level animates. With highest 5, level 4 shows imgPass, level 5 shows
    // imgOpen with its animator on, and level 6 shows imgLock with its button off.
    if (platform::AnimatorComponent* anim = GetComponent<platform::AnimatorComponent>())
        anim->SetEnabled(levelNumber == highest);
    const bool unlocked = levelNumber <= highest;
    if (platform::Button* button = GetComponent<platform::Button>()) button->interactable = unlocked;
    platform::Text* label = TextLevel.Get();
    if (!unlocked) {
        if (label) label->Object().SetActive(false);
        Show(imgLock, true);
        Show(StarGroup, false);
    } else {
        if (label) {
            label->Object().SetActive(true);
            label->text = std::to_string(levelNumber);
        }
        // Provisional when stars are enabled: the last line of this method hides the group again
        // if no star was found.
        Show(StarGroup, !disableStarGroup);
        Show(imgOpen, levelNumber == highest);
        Show(imgPass, levelNumber < highest);
    }
    const platform::Ref<platform::SceneObject>* stars[] = {&Star1, &Star2, &Star3};
    bool anyStar = false;
    for (int i = 1; i <= 3; ++i) {
        // Scrolls are numbered from 1, the array from 0. A locked level gets its stars set too,
        // but its StarGroup stays hidden.
        const bool found = GlobalValue::IsScrollLevelAte(levelNumber, i);
        Show(*stars[i - 1], found);
        anyStar = anyStar || found;
    }
    if (!disableStarGroup && unlocked) Show(StarGroup, anyStar);
}

void MainMenu_Level::LoadScene() {
    // The button is unusable when locked; a key press or a stale binding must not get round it.
    if (levelNumber > GlobalValue::LevelHighest()) {
        GetLog().Warning("MainMenu_Level: level " + std::to_string(levelNumber) + " is locked");
        return;
    }
    // A manual scene skips the map check. For the others it runs before anything is stored or
    // loaded, so a refusal leaves levelPlaying as it was.
    if (!loadSceneManual) {
        const std::string map = LevelManager::LevelMapName(levelNumber);
        platform::Resources* resources = GetEngine().Service<platform::Resources>();
        if (!resources || !resources->TryLoadTemplate(map).Ok()) {
            GetLog().Error("MainMenu_Level: level " + std::to_string(levelNumber) +
                           " has no playable map \"" + map + "\"");
            return;
        }
    }
    // Stored before the load starts, so that the scene being loaded finds the chosen level;
    // Menu_GUI, for one, builds its scroll keys from it.
    GlobalValue::levelPlaying = levelNumber;
    LoadMenuScene(*this, loadSceneManual ? loadSceneManualName : std::string("Playing"));
}

void MainMenu_World::Describe(platform::TypeInfo<MainMenu_World>& type) {
    type.Field("worldNumber", &MainMenu_World::worldNumber).Field("Locked", &MainMenu_World::Locked);
}

void MainMenu_World::OnFirstFrame() {
    GlobalValue::Bind(GetEngine());
    const bool locked = worldNumber > GlobalValue::HighestWorld();
    Show(Locked, locked);
    if (locked) {
        // Only the locked case touches the button; an unlocked world keeps the interactable state
        // it already had.
        if (platform::Button* button = GetComponent<platform::Button>()) button->interactable = false;
    }
}

void MainMenuHelper::Describe(platform::TypeInfo<MainMenuHelper>& type) {
    type.Field("Helper", &MainMenuHelper::Helper)
        .Op("ShowHelper", &MainMenuHelper::ShowHelper)
        .Op("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::OnFirstFrame() {
    HideHelper();
}

void MainMenuHelper::ShowHelper() {
    Show(Helper, true);
}

void MainMenuHelper::HideHelper() {
    Show(Helper, false);
}
