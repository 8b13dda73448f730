#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class SpriteRenderer;
}
class ItemType;

/// A sign by the way: its picture and text fade in while the hero is near, and it can keep an
/// on-screen button hidden until the hero has read it once, and keep a practice pickup at hand.
/// The hero is looked for every 0.1 s, the first time 1 s after the level starts.
class InformationSign final : public platform::Behaviour {
public:
    enum class SetButton { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
    enum class DetectZone { Circle = 0, Box = 1 };

    /// The on-screen button(s) hidden until the hero reads this sign.
    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    /// World units: the circle's radius, or the box's height (the box is 1 wide).
    float radius = 1.0f;
    float detectHigh = 3.0f;
    platform::AudioClipRef sound;
    /// The sign's picture, faded in and out.
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    /// The text shown while the hero is near.
    platform::Ref<platform::SceneObject> inforContainer;
    platform::Color oriColor;
    platform::Color colorTransparent;
    bool playerInArea = false;
    /// Touch instructions (shown) and keyboard instructions (hidden).
    platform::Ref<platform::SceneObject> mobileTut;
    platform::Ref<platform::SceneObject> windowsTut;
    bool spawnItem = false;
    platform::TemplateRef item;
    float spawnDelay = 2.0f;
    platform::Vec2 localOffset{0.0f, 0.5f};
    platform::Ref<ItemType> currentItemAvailable;
    bool isSpawning = false;

    static void Describe(platform::TypeInfo<InformationSign>& type);

    /// Seconds a fade of the picture takes.
    static constexpr float kFadeSeconds = 0.2f;

    void CheckPlayerInRange();
    void SpawnDartHelperInvoke();

protected:
    void OnFirstFrame() override;

private:
    void TurnButton(bool on);
    [[nodiscard]] bool HeroInArea();
};
