#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {

class RectTransform;

/// A bar that shows a value between `minValue` and `maxValue` (loading progress, upgrade levels) by
/// stretching `fillRect` from its parent's left edge. It shows; it does not take drags.
class Slider final : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    float value = 0.0f;
    /// Its horizontal anchors are set from the value each frame.
    Ref<RectTransform> fillRect;

    static void Describe(TypeInfo<Slider>& type);

    /// Sets the value clamped to the range (rounded when `wholeNumbers`) and shows it at once.
    void SetValue(float v);
    /// 0..1 along the range; 0 for an empty range.
    [[nodiscard]] float NormalizedValue() const;

protected:
    void OnLateUpdate() override;

private:
    void Show();
};

}  // namespace platform
