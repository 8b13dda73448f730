// Sword presses and dart throws.
#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "player/melee_attack.h"
#include "player/player.h"
#include "player/range_attack.h"

void Player::HoldingNormalBullet(bool holdNormal) {
    isHoldNormalBullet = holdNormal;
}

void Player::MeleeAttack() {
    ::MeleeAttack* melee = meleeAttack.Get();
    // A wall slide blocks the sword, while `RangeAttack` has no such test.
    if (!isPlaying || wallSliding || !allowMeleeAttack || !melee) return;
    melee->Attack();
    // Read after `Attack`, so the animator gets the new stage and not the previous one.
    if (platform::AnimatorComponent* a = Anim()) a->SetInt("combo_", melee->currentCombo);
    SoundManager::PlaySfx(meleeVocalSound, meleeVocalSoundVolume);
    // Only on the ground; a swing in the air leaves the hero's movement free.
    if (isGrounded()) ForceStanding(0.2f);
}

void Player::RangeAttack(bool power) {
    ::RangeAttack* ranged = rangeAttack.Get();
    if (!isPlaying || !allowRangeAttack || !ranged) return;
    // A refused shot ends here, with no animation, voice or forced stand.
    if (!ranged->Fire(power)) return;
    if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("range_attack");
    SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
    if (ranged->standToFire && isGrounded()) ForceStanding(ranged->standTime);
}
