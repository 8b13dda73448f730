/*
 * Keeps a value inside a range and turns it into the right-hand anchor of a fill rectangle, both
 * inside SetValue and again on late update, so fields written directly show up too.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {

void Slider::Describe(TypeInfo<Slider>& type) {
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("fillRect", &Slider::fillRect)
        .Op("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) {
    // The bounds may be given in reverse: with minValue 10 and maxValue 0, setting 12 stores 10,
    // and a value of 7 fills (7 - 10) / (0 - 10) = 0.3 of the bar.
    const float lo = std::fmin(minValue, maxValue);
    const float hi = std::fmax(minValue, maxValue);
    value = Clamp(wholeNumbers ? std::round(v) : v, lo, hi);
    Show();
}

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    if (std::fabs(range) < 1e-12f) return 0.0f;
    return Clamp01((value - minValue) / range);
}

void Slider::OnLateUpdate() {
    Show();
}

void Slider::Show() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = NormalizedValue();
}

}  // namespace platform
