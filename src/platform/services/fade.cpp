/*
 * Runs a fade as a coroutine that writes one colour per frame and looks its target up again after
 * each wait, as it may be gone by then.
 */
#include "platform/services/fade.h"

#include "platform/core/behaviour.h"
#include "platform/time/clock.h"

namespace platform {

float FadeCurve(float t) {
    t = Clamp01(t);
    return 3.0f * t * t - 2.0f * t * t * t;
}

Sequence Fade(Ref<ColorTarget> target, Color color, float duration) {
    ColorTarget* first = target.Get();
    if (!first) co_return;
    const auto* clockOwner = dynamic_cast<const Behaviour*>(first);
    if (duration <= 0.0f || !clockOwner) {
        first->SetColor(color);
        co_return;
    }
    const float a0 = first->GetColor().a;
    float t = 0.0f;
    while (true) {
        ColorTarget* now = target.Get();
        if (!now) co_return;
        if (t >= 1.0f) {
            now->SetColor(color);
            co_return;
        }
        // Fading alpha from 1 to 0, t = 0.25 gives a curve value of 0.15625 and so an alpha of
        // 0.84375.
        now->SetColor({color.r, color.g, color.b, a0 + (color.a - a0) * FadeCurve(t)});
        t += dynamic_cast<const Behaviour*>(now)->Time().DeltaTime() / duration;
        co_await NextFrame{};
    }
}

}  // namespace platform
