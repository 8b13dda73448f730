// Ground, air and wall jumps.
#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "player/player.h"

void Player::Jump() {
    if (!isPlaying || forceStannding) return;
    if (wallSliding) {
        // Keeps CheckWall from gripping the same wall again at once; the delayed AllowCheckWall
        // lifts the block.
        allowCheckWall = false;
        // Must be cleared before the Flip calls below, because Flip refuses to turn a sliding
        // hero.
        wallSliding = false;
        numberOfJumpLeft = 0;
        timeToWallUnstick = 0.0f;
        // A wall on the left has wallDirX -1, so away is 1 and the push goes right.
        const float away = -static_cast<float>(wallDirX);
        if (input.x == static_cast<float>(wallDirX) && input.x != 0.0f && wallSlideJumpUp) {
            velocity.x = wallJumpClimb.x * away;
            velocity.y = wallJumpClimb.y;
            Invoke("AllowCheckWall", 0.35f);
        } else if (input.x == 0.0f) {
            velocity.x = wallJumpOff.x * away;
            velocity.y = wallJumpOff.y;
            Flip();
            Invoke("AllowCheckWall", 0.1f);
        } else {
            velocity.x = wallLeap.x * away;
            velocity.y = wallLeap.y;
            Flip();
            allowGrapNextWall = true;
            Invoke("AllowCheckWall", 0.05f);
        }
        if (!jumpSound.empty()) SoundManager::PlaySfx(jumpSound[0], jumpSoundVolume);
        return;
    }
    if (isGrounded()) {
        velocity.y = maxJumpVelocity;
        SpawnEffect(JumpEffect);
        if (!jumpSound.empty()) SoundManager::PlaySfx(jumpSound[0], jumpSoundVolume);
        // The maximum includes the ground jump: with 2, the first press in the air leaves 1 and
        // jumps, the next leaves 0 and is refused.
        numberOfJumpLeft = numberOfJumpMax;
        return;
    }
    numberOfJumpLeft -= 1;
    if (numberOfJumpLeft < 1) return;
    if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("doubleJump");
    velocity.y = minJumpVelocity;
    SpawnEffect(JumpEffect);
    if (jumpSound.size() > 1) SoundManager::PlaySfx(jumpSound[1], jumpSoundVolume);
}

void Player::JumpOff() {
    // Letting go early cuts the rise to the minimum jump; a slower rise or a fall is left alone.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}
