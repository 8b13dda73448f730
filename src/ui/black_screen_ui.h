#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

namespace platform {
class CanvasGroup;
class Image;
class SpriteRenderer;
}  // namespace platform

/// A full-screen image on the canvas that fades the screen to a colour (black by default) and
/// back, through its own panel group's opacity.
class BlackScreenUI final : public platform::Behaviour {
public:
    static inline platform::Ref<BlackScreenUI> instance;

    platform::Ref<platform::CanvasGroup> canvas;
    platform::Ref<platform::Image> image;

    static void Describe(platform::TypeInfo<BlackScreenUI>& type);

    /// From clear to opaque black over `timer` seconds.
    void Show(float timer);
    void Show(float timer, platform::Color _color);
    /// From opaque to clear over `timer` seconds.
    void Hide(float timer);

protected:
    void OnFirstFrame() override;

private:
    void Take();
    void FadeTo(float alpha, float timer);

    platform::SequenceHandle m_fade;
};

/// A sprite in the world that covers the view in a colour and uncovers it again (the map's fades).
class BlackScreenSprite final : public platform::Behaviour {
public:
    static inline platform::Ref<BlackScreenSprite> instance;

    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    /// The sprite's colour at start, kept with alpha 0 or 1.
    platform::Color oriColor;

    static void Describe(platform::TypeInfo<BlackScreenSprite>& type);

    void Show(float timer);
    void Show(float timer, platform::Color _color);
    void Hide(float timer);

protected:
    void OnFirstFrame() override;

private:
    void FadeTo(platform::Color color, float timer);

    platform::SequenceHandle m_fade;
};

/// The "not enough coins" popup of the shops.
class NotEnoughCoins final : public platform::Behaviour {
public:
    static inline platform::Ref<NotEnoughCoins> Instance;

    platform::Ref<platform::SceneObject> Panel;

    static void Describe(platform::TypeInfo<NotEnoughCoins>& type);

    void ShowUp();
    void Close();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
