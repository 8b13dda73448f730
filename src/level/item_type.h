#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

/// A coin, dart bundle, heart or triple-dart pickup. A placed item is a trigger the hero collects
/// from its first frame; a tossed one (enemy drops, `Init` with gravity) flies out on a body, can
/// be taken once it stops rising, and disappears after `timeLiveAfterSpawned` if nobody does.
class ItemType final : public platform::Behaviour {
public:
    enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };

    Type itemType = Type::coin;
    /// Coins, darts or hearts given.
    int amount = 1;
    float soundVol = 0.8f;
    platform::AudioClipRef sound;
    /// Tossed at run time (falls under physics) rather than placed.
    bool gravity = false;
    /// Seconds a tossed item stays after it stops rising.
    float timeLiveAfterSpawned = 6.0f;
    /// Toss velocity: x bounds a random horizontal speed, y is the upward speed (units/s).
    platform::Vec2 forceSpawn{-5.0f, 5.0f};
    platform::TemplateRef effect;
    /// Added to a tossed item on its first frame.
    platform::Ref<platform::Rigidbody> rig;
    bool isCollected = false;
    bool allowCollect = false;

    static void Describe(platform::TypeInfo<ItemType>& type);

    /// Right after creating the item, before its first frame. A zero push keeps `forceSpawn`.
    void Init(bool useGravity, platform::Vec2 pushForce);
    /// The hero calls it while it touches the item; gives the reward once.
    void Collect();

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence Toss();
    void KeepTouchable(const platform::Collider& solid);
};
