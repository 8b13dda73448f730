#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

/// One short coloured text to show over a world position.
struct FloatingTextParameter {
    std::string message = "MESSAGE";
    /// World units from the owner's position.
    platform::Vec2 localTextOffset{0.0f, 1.0f};
    platform::Color textColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
};

/// A floating text copy: a text, its colour and the world position it stays over. Late in every
/// frame it moves to the main camera's screen point of `currentPos` (its local position under the
/// menu canvas, in pixels), so the text stays over its world position while the camera moves. A
/// copy with a `RectTransform` is drawn by the canvas, its pivot on that screen point: every `Text`
/// of the copy shows the words, and its own `Text` (else the last one below it) takes the colour,
/// so a shadow placed before the label keeps its colour. It goes back to its
/// pool after `showTime` seconds.
class FloatingText final : public platform::Behaviour {
public:
    std::string floatingText;
    platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// World units.
    platform::Vec2 currentPos;
    /// Seconds of game time the copy stays up once activated.
    float showTime = 1.0f;

    static void Describe(platform::TypeInfo<FloatingText>& type);

    /// Colour first, then the text; remembers `worldPos`.
    void SetText(const std::string& text, platform::Color textColor, platform::Vec2 worldPos);
    /// Puts the copy at the main camera's screen point of `currentPos`; nothing without a camera.
    void FollowWorldPosition();

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    platform::Sequence HideLater();
};

/// Shows floating texts from the effect pool, one manager per level scene.
class FloatingTextManager final : public platform::Behaviour {
public:
    static inline platform::Ref<FloatingTextManager> Instance;

    /// The template of a copy: it must carry a FloatingText.
    platform::TemplateRef FloatingText;

    static void Describe(platform::TypeInfo<FloatingTextManager>& type);

    /// Shows `para` over `ownerPosition` (world units). Without a template, logs an error.
    void ShowText(const FloatingTextParameter& para, platform::Vec2 ownerPosition);

protected:
    void OnCreate() override;
};
