#pragma once

#include <array>
#include <span>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

/// A sprite (or a flat colour without one) stretched over the widget's rectangle. Filled images
/// show only part of it: a bar from one edge, or a pie from one side (cooldowns, timers).
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    SpriteRef sprite;
    /// Not called "type": in data that key names a component's class.
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0..1; values outside are clamped when drawn.
    float fillAmount = 1.0f;
    /// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    /// Radial360: where the pie starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial360: the pie grows clockwise on screen.
    bool fillClockwise = true;
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    static void Describe(TypeInfo<Image>& type);

    void AddDraws(UiDrawList& out, const Rect& rect, float scale, float groupAlpha) const override;
};

/// The rim of a radial fill: at most a start, four corners and an end.
struct RadialRim {
    std::array<Vec2, 6> points{};
    int count = 0;
    [[nodiscard]] std::span<const Vec2> Points() const {
        return {points.data(), static_cast<std::size_t>(count)};
    }
};

/// The rim of a radial fill of `rect` (screen pixels, y down): points on the rectangle's edge from
/// the start direction of `origin` sweeping `amount` (0..1) of a turn, corners included, for a fan
/// around the centre. Empty for an amount of 0 or less.
[[nodiscard]] RadialRim RadialFillRim(const Rect& rect, float amount, int origin, bool clockwise);

}  // namespace platform
