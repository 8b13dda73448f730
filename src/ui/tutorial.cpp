/*
 * Shows a picture panel and stops the game clock when the hero enters a flag's trigger area.
 * TutorialFlag reaches the panel through Tutorial::Instance and hands its sprite to Open, which
 * sets the time scale to 0. Close, called by the bound button or by OnUpdate, hides the panel and
 * sets the scale to 1.
 */
#include "ui/tutorial.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/instance.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "player/player.h"

void Tutorial::Describe(platform::TypeInfo<Tutorial>& type) {
    type.Field("ImageTut", &Tutorial::ImageTut)
        .Field("Panel", &Tutorial::Panel)
        .Field("sound", &Tutorial::sound)
        .Op("Close", &Tutorial::Close);
}

void Tutorial::OnFirstFrame() {
    ReplaceInstance(Instance, *this);
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

bool Tutorial::IsOpen() const {
    const platform::SceneObject* panel = Panel.Get();
    // The panel object's own active flag is the open state; no second flag has to be kept in step
    // with it.
    return panel && panel->ActiveSelf();
}

// Every-frame hooks still run at time scale 0, so the keyboard can close the panel.
void Tutorial::OnUpdate() {
    if (!IsOpen()) return;
    const platform::Input& in = GetInput();
    // Not Space or Escape: the hero would jump, or the pause menu open, once the clock runs again.
    if (in.GetKeyDown(platform::Key::Return)) Close();
}

void Tutorial::Open(const platform::SpriteRef& image) {
    const GameManager* manager = GameManager::Instance.Get();
    // Only the sideways speed is dropped, so the hero does not run on when the clock restarts;
    // velocity.y stays as it is.
    if (Player* hero = manager ? manager->Player() : nullptr) hero->velocity.x = 0.0f;
    SoundManager::PlaySfx(sound);
    if (platform::Image* picture = ImageTut.Get()) picture->sprite = image;
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(true);
    Time().SetTimeScale(0.0f);
}

void Tutorial::Close() {
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
    Time().SetTimeScale(1.0f);
}

void TutorialFlag::Describe(platform::TypeInfo<TutorialFlag>& type) {
    type.Field("tutorialSprite", &TutorialFlag::tutorialSprite);
}

void TutorialFlag::OnTriggerBegin(platform::Collider& other) {
    // Other bodies that enter do not use up the flag.
    if (!other.Object().GetComponent<Player>()) return;
    if (Tutorial* tutorial = Tutorial::Instance.Get()) tutorial->Open(tutorialSprite);
    // With its box disabled the flag is spent, so walking back over it does not open the panel
    // again.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}
