/*
 * Draws a sprite or flat colour as a quad, a cropped quad or a fan of triangles. AddDraws settles
 * the colour and the target rectangle first, then takes the full-quad path or one of the fill
 * methods. Radial fills get their outline from RadialFillRim, which walks the rectangle's edge
 * using EdgePoint.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {

void Image::Describe(TypeInfo<Image>& type) {
    type.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType, {"Simple", "Filled"})
        .Field("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

namespace {

// The largest rectangle of the sprite's proportions centred in `rect`.
Rect Fit(const Rect& rect, float aspect) {
    const Vec2 s = rect.Size();
    if (aspect <= 0.0f || s.x <= 0.0f || s.y <= 0.0f) return rect;
    Vec2 fitted = s;
    // A 200 x 100 rectangle with aspect 1 has ratio 2, so the width shrinks to 100; a rectangle
    // narrower than the sprite loses height instead.
    if (s.x / s.y > aspect)
        fitted.x = s.y * aspect;
    else
        fitted.y = s.x / aspect;
    return Rect::FromCenter(rect.Center(), fitted);
}

// Where a ray from the centre at `degrees` (y down, clockwise on screen) leaves the rectangle.
Vec2 EdgePoint(Vec2 center, Vec2 half, float degrees) {
    const float a = degrees * kDeg2Rad;
    const Vec2 d{std::cos(a), std::sin(a)};
    // The ray meets a vertical and a horizontal side line; the nearer hit is the edge. An axis the
    // ray hardly moves along is skipped, which avoids dividing by almost zero. The direction has
    // unit length, so both cannot be skipped.
    float t = INFINITY;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, half.y / std::fabs(d.y));
    return center + d * t;
}

}  // namespace

RadialRim RadialFillRim(const Rect& rect, float amount, int origin, bool clockwise) {
    RadialRim rim;
    amount = Clamp01(amount);
    const Vec2 half = rect.Extents();
    if (amount <= 0.0f || half.x <= 0.0f || half.y <= 0.0f) return rim;
    // Bottom, right, top, left as screen angles (y down).
    static constexpr std::array<float, 4> kStart{90.0f, 0.0f, 270.0f, 180.0f};
    // The double remainder keeps the index in 0..3 for negative origins as well: -1 becomes 3, the
    // left side.
    const float start = kStart[static_cast<std::size_t>(((origin % 4) + 4) % 4)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? 1.0f : -1.0f;
    const Vec2 c = rect.Center();

    // The corner angle depends on the proportions: 45 degrees for a square, less for a wide
    // rectangle. The other three follow by symmetry.
    const float corner = std::atan2(half.y, half.x) * kRad2Deg;
    const std::array<float, 4> corners{corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};
    std::array<float, 4> along{};
    int count = 0;
    for (float k : corners) {
        // Distance from the start in the sweep direction, wrapped to one turn. For a square filled
        // clockwise from the top by a quarter, the top-right corner gives 315 - 270 = 45, inside
        // the sweep of 90, while the others give 135, 225 and 315 and are left out. The rim is
        // then top middle, top-right corner, right middle.
        const float d = Repeat((k - start) * dir, 360.0f);
        if (d > 0.0f && d < sweep) along[static_cast<std::size_t>(count++)] = d;
    }
    // The corners were tested in angle order, not in sweep order; unsorted points would make the
    // fan fold over itself.
    std::sort(along.begin(), along.begin() + count);

    rim.points[static_cast<std::size_t>(rim.count++)] = EdgePoint(c, half, start);
    for (int i = 0; i < count; ++i)
        rim.points[static_cast<std::size_t>(rim.count++)] =
            EdgePoint(c, half, start + dir * along[static_cast<std::size_t>(i)]);
    rim.points[static_cast<std::size_t>(rim.count++)] = EdgePoint(c, half, start + dir * sweep);
    return rim;
}

void Image::AddDraws(UiDrawList& out, const Rect& rect, float /*scale*/, float groupAlpha) const {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f) return;
    Rect r = rect;
    if (preserveAspect && sprite && sprite->height > 0)
        r = Fit(rect, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
    const Vec2 s = r.Size();
    if (s.x <= 0.0f || s.y <= 0.0f) return;

    const float fill = Clamp01(fillAmount);
    // A full fill of any method is drawn as one plain quad, so the radial path below only sees
    // fills strictly between 0 and 1.
    if (imageType == Type::Simple || fill >= 1.0f) {
        out.AddQuad(r, {{0.0f, 0.0f}, {1.0f, 1.0f}}, c, sprite, &Object());
        return;
    }
    if (fill <= 0.0f) return;
    Rect part = r;
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // The texture range is cropped by the same share as the rectangle, so the sprite is
            // revealed rather than squeezed. From the right at 0.25, a 200 wide part starts at x
            // 150 and u 0.75.
            if (fillOrigin == 1) {
                part.min.x = r.max.x - s.x * fill;
                uv.min.x = 1.0f - fill;
            } else {
                part.max.x = r.min.x + s.x * fill;
                uv.max.x = fill;
            }
            out.AddQuad(part, uv, c, sprite, &Object());
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) {
                part.max.y = r.min.y + s.y * fill;
                uv.max.y = fill;
            } else {
                // Screen y runs down, so filling from the bottom moves the top edge: at 0.25 of a
                // 100 high rectangle it sits 75 below the top.
                part.min.y = r.max.y - s.y * fill;
                uv.min.y = 1.0f - fill;
            }
            out.AddQuad(part, uv, c, sprite, &Object());
            break;
        case FillMethod::Radial360:
            // The rim is a temporary that lives until this statement ends, so the span of its
            // points is valid only during the call.
            out.AddFan(r.Center(), RadialFillRim(r, fill, fillOrigin, fillClockwise).Points(), r, c, sprite,
                       &Object());
            break;
    }
}

}  // namespace platform
