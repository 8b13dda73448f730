// The animation parameters the hero's controller reads.
#include <cmath>

#include "platform/anim/animator_component.h"
#include "player/player.h"

platform::AnimatorComponent* Player::Anim() const {
    return anim.Get();
}

void Player::HandleAnimation() {
    platform::AnimatorComponent* a = Anim();
    if (!a) return;
    // The size of the speed without its sign: running left at -3 gives 3, as running right does.
    a->SetFloat("speed", std::fabs(velocity.x));
    a->SetFloat("height_speed", velocity.y);
    a->SetBool("isGrounded", isGrounded());
    a->SetBool("isWall", wallSliding);
    // `doggeCanMakeDamage` picks which of the two dodge parameters is driven; the other is not
    // written here.
    a->SetBool(doggeCanMakeDamage ? "isDoggingSkill" : "isDogging", isDogging);
}

// Writes the values of a hero standing still on the ground. They last until `HandleAnimation` next
// writes the live state over them.
void Player::ResetAnimation() {
    platform::AnimatorComponent* a = Anim();
    if (!a) return;
    a->SetFloat("speed", 0.0f);
    a->SetFloat("height_speed", 0.0f);
    a->SetBool("isGrounded", true);
    a->SetBool("isWall", false);
    a->SetTrigger("reset");
}
