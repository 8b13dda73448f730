#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/render/color_target.h"

namespace platform {

struct UiDrawList;

/// The base of every widget that draws (images, texts). Designed for extension: a new widget derives
/// from it and fills `AddDraws`. Its colour can be faded (`ColorTarget`). An object draws one graphic.
class Graphic : public Behaviour, public ColorTarget {
public:
    Color color = Color::White();
    /// Pointers hit this widget (and so do not reach what lies under it).
    bool raycastTarget = true;

    static void Describe(TypeInfo<Graphic>& type);

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    /// A multiplier on `color` set by the widget's button (pressed and disabled looks), so a
    /// script's colour survives it.
    [[nodiscard]] Color Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    /// `color` times the tint, its alpha times `groupAlpha` (the panel groups above).
    [[nodiscard]] Color DrawColor(float groupAlpha) const;

    /// Appends what this widget draws inside `rect` (screen pixels) to `out`. `scale` is the
    /// canvas's screen pixels per reference pixel. Called only while active and enabled.
    virtual void AddDraws(UiDrawList& out, const Rect& rect, float scale, float groupAlpha) const = 0;

protected:
    // Final: the UI finds its graphics through these. Derived widgets set up in OnEnable or
    // OnFirstFrame.
    void OnCreate() final;
    void OnDestroy() final;

private:
    Color m_tint = Color::White();
};

}  // namespace platform
