#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
}

/// A bomb on a physical body: its first solid collision lights a fuse, and the blast damages every
/// damageable collider within `radius` on `collisionLayer`, leaves its effects on the floor below
/// and removes the bomb. Also the blast of arrows and power darts (`Init` with `blowImmediately`).
class Grenade final : public platform::Behaviour {
public:
    /// Fuse from the first collision, s.
    float delayBlowOnGrounded = 0.5f;
    platform::AudioClipRef soundDestroy;
    /// Effects placed at the blast (on the floor below it when there is one within 100 units).
    std::vector<platform::TemplateRef> DestroyFX;
    /// Layers the blast damages.
    platform::LayerMask collisionLayer;
    int makeDamage = 100;
    /// World units.
    float radius = 3.0f;
    bool isBlowingUp = false;
    /// Looked up on the first frame.
    platform::Ref<platform::AnimatorComponent> anim;

    static void Describe(platform::TypeInfo<Grenade>& type);

    void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
    /// The blast; legal at any time, once (later calls do nothing).
    void DoExplosion();

    void OnCollisionBegin(const platform::Collision& collision) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence Fuse();

    bool m_exploded = false;
};
