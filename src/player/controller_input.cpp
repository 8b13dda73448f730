/*
 * Turns calls from on-screen controls, and a few keys, into calls on the hero. Presses for
 * movement, jumps and attacks go through PlayingHero, which gives null outside the Playing state,
 * so they drop silently; releases go through Hero, which ignores the state. A direction press also
 * sets a flag that OnUpdate replays each frame until StopMove clears it. Other scripts reach the
 * hub through the static Instance set on creation.
 */
#include "player/controller_input.h"

#include <string>

#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/level_map_type.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "ui/menu_manager.h"

void ControllerInput::Describe(platform::TypeInfo<ControllerInput>& type) {
    type.Field("powerAmount", &ControllerInput::powerAmount)
        .Field("PLATFORM", &ControllerInput::PLATFORM)
        .Field("RUNNER", &ControllerInput::RUNNER)
        .Field("btnJump", &ControllerInput::btnJump)
        .Field("btnMelee", &ControllerInput::btnMelee)
        .Field("btnRange", &ControllerInput::btnRange)
        .Field("btnDash", &ControllerInput::btnDash)
        .Op("MoveLeft", &ControllerInput::MoveLeft)
        .Op("MoveRight", &ControllerInput::MoveRight)
        .Op("StopMove", &ControllerInput::StopMove)
        .Op("FallDown", &ControllerInput::FallDown)
        .Op("Jump", &ControllerInput::Jump)
        .Op("JumpOff", &ControllerInput::JumpOff)
        .Op("MeleeAttack", &ControllerInput::MeleeAttack)
        .Op("RangeAttack", &ControllerInput::RangeAttack)
        .Op("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet)
        .Op("Dogge", &ControllerInput::Dogge)
        .Op("TurnJump", &ControllerInput::TurnJump)
        .Op("TurnMelee", &ControllerInput::TurnMelee)
        .Op("TurnRange", &ControllerInput::TurnRange)
        .Op("TurnDash", &ControllerInput::TurnDash);
}

void ControllerInput::OnCreate() {
    Instance = this;
}

void ControllerInput::OnEnable() {
    // A hub that is enabled again starts with no direction held, even if the release was missed
    // while it was off.
    if (GameManager::Instance) StopMove();
}

void ControllerInput::OnFirstFrame() {
    Player = GetScene().FindObjectOfType<::Player>();
    // Play goes on after this error: Hero falls back to the manager's player, and the actions do
    // nothing if that is null too.
    if (!Player) GetLog().Error("There are no Player character on scene");
    const LevelMapType* level = LevelMapType::Instance.Get();
    // A scene without a LevelMapType counts as a platform level, so the two layouts are never
    // switched on together here.
    const bool runner = level && level->controllerType == CONTROLLER::RUNNER;
    if (platform::SceneObject* p = PLATFORM.Get()) p->SetActive(!runner);
    if (platform::SceneObject* r = RUNNER.Get()) r->SetActive(runner);
}

void ControllerInput::OnUpdate() {
    if (platform::Text* label = powerAmount.Get()) label->text = std::to_string(GlobalValue::powerBullet());
    const platform::Input& in = GetInput();
    const KeyBindings keys = DefaultValueKeyboard::Active();
    if (in.GetKeyDown(keys.keyPause)) {
        // The menu controller owns pausing; a level scene without one simply has no pause.
        if (MenuManager* menu = MenuManager::Instance.Get()) menu->Object().SendMessage("Pause");
    }
    // Pressing one direction does not clear the other's flag, so right wins while both are set.
    // The replay passes through PlayingHero, so outside Playing a set flag moves nothing but is
    // kept.
    if (isMovingRight)
        MoveRight();
    else if (isMovingLeft)
        MoveLeft();
    if (in.GetKey(platform::Key::LeftControl) && in.GetKeyDown(platform::Key::R)) {
        if (MenuManager* menu = MenuManager::Instance.Get()) menu->RestartGame();
    }
}

::Player* ControllerInput::Hero() const {
    // The reference found on the first frame comes first; the manager's player covers calls made
    // before that frame.
    if (::Player* hero = Player.Get()) return hero;
    const GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->Player() : nullptr;
}

::Player* ControllerInput::PlayingHero() const {
    const GameManager* manager = GameManager::Instance.Get();
    // No manager is treated the same as not playing.
    if (!manager || manager->State != GameState::Playing) return nullptr;
    return Hero();
}

void ControllerInput::MoveLeft() {
    if (::Player* hero = PlayingHero()) {
        hero->MoveLeft();
        // Set only once the hero has taken the press, so a press made during a pause is not
        // remembered and cannot start a walk on resume.
        isMovingLeft = true;
    }
}

void ControllerInput::MoveRight() {
    if (::Player* hero = PlayingHero()) {
        hero->MoveRight();
        isMovingRight = true;
    }
}

void ControllerInput::StopMove() {
    // Letting go must always work, or a direction would stay held through a pause or a dialogue.
    if (::Player* hero = Hero()) hero->StopMove();
    // Both flags drop even when no hero is found; otherwise OnUpdate would resume the old
    // direction as soon as one is available.
    isMovingLeft = false;
    isMovingRight = false;
}

void ControllerInput::FallDown() {
    if (::Player* hero = PlayingHero()) hero->FallDown();
}

void ControllerInput::Jump() {
    if (::Player* hero = PlayingHero()) hero->Jump();
}

void ControllerInput::JumpOff() {
    if (::Player* hero = PlayingHero()) hero->JumpOff();
}

void ControllerInput::MeleeAttack() {
    if (::Player* hero = PlayingHero()) hero->MeleeAttack();
}

void ControllerInput::RangeAttack(bool power) {
    ::Player* hero = PlayingHero();
    if (!hero) return;
    // Nothing else in this class ends the hold, so whatever calls this with false must also call
    // NoHoldingNormalBullet on release. A power throw leaves the hold as it was.
    if (!power) hero->HoldingNormalBullet(true);
    hero->RangeAttack(power);
}

void ControllerInput::NoHoldingNormalBullet() {
    // Uses Hero rather than PlayingHero so that a button released during a pause still ends the
    // hold.
    if (::Player* hero = Hero()) hero->HoldingNormalBullet(false);
}

void ControllerInput::Dogge() {
    const GameManager* manager = GameManager::Instance.Get();
    // Takes the player from the manager alone, without the reference that Hero tries first, so
    // with no manager the dodge is dropped.
    if (::Player* hero = manager ? manager->Player() : nullptr) hero->Dogge(false);
}

namespace {
// An unassigned button is skipped, so a layout may lack any of the four.
void Show(const platform::Ref<platform::SceneObject>& button, bool on) {
    if (platform::SceneObject* o = button.Get()) o->SetActive(on);
}
}  // namespace

void ControllerInput::TurnJump(bool isOn) {
    Show(btnJump, isOn);
}
void ControllerInput::TurnMelee(bool isOn) {
    Show(btnMelee, isOn);
}
void ControllerInput::TurnRange(bool isOn) {
    Show(btnRange, isOn);
}
void ControllerInput::TurnDash(bool isOn) {
    Show(btnDash, isOn);
}
