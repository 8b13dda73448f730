// The keyboard: the bindings of the game-wide defaults, else of the level's keyboard table.
#include "game/default_value.h"
#include "platform/input/input.h"
#include "player/player.h"
#include "ui/dialog_manager.h"

// OnUpdate calls this before it computes velocity, so a key acts in the same frame. The arrow keys
// work beside whatever is bound, and left wins when both directions are held.
void Player::HandleInput() {
    const platform::Input& in = GetInput();
    const KeyBindings keys = DefaultValueKeyboard::Active();
    using platform::Key;
    // The keys go through the conversation on screen; the hero stands and listens.
    if (const DialogManager* talk = DialogManager::Instance.Get(); talk && talk->isWorking) {
        // Without this a direction held when the talk opens would stay in input and the hero would
        // walk on.
        input = {};
        return;
    }

    if (in.GetKey(keys.keyMoveLeft) || in.GetKey(Key::Left)) {
        if (isPlaying) {
            input = {-1.0f, 0.0f};
            if (isFacingRight) Flip();
        }
    } else if (in.GetKey(keys.keyMoveRight) || in.GetKey(Key::Right)) {
        if (isPlaying) {
            input = {1.0f, 0.0f};
            if (!isFacingRight) Flip();
        }
    } else if (in.GetKeyUp(keys.keyMoveLeft) || in.GetKeyUp(Key::Left) || in.GetKeyUp(keys.keyMoveRight) ||
               in.GetKeyUp(Key::Right)) {
        // Reached only when no direction is held, so letting go of left while right is down does
        // not stop the hero.
        input = {};
    }

    // This overwrites the direction set above, but a held direction key writes it again next
    // frame.
    if (in.GetKeyDown(keys.keyMoveDown) || in.GetKeyDown(Key::Down)) FallDown();
    if (in.GetKeyUp(keys.keyMoveDown) || in.GetKeyUp(Key::Down)) input = {};

    if (in.GetKeyDown(keys.keyJump) || in.GetKeyDown(Key::Up)) Jump();
    if (in.GetKeyUp(keys.keyJump) || in.GetKeyUp(Key::Up)) JumpOff();

    if (in.GetKeyDown(keys.keyNormalBullet)) {
        // OnUpdate reads this flag to keep throwing in the HoldShooting mode.
        isHoldNormalBullet = true;
        RangeAttack(false);
    }
    if (in.GetKeyUp(keys.keyNormalBullet)) isHoldNormalBullet = false;
    if (in.GetKeyDown(keys.keyPowerBullet)) RangeAttack(true);
    if (in.GetKeyDown(keys.keyMelee)) MeleeAttack();
    if (in.GetKeyDown(Key::L)) Dogge(false);
}
