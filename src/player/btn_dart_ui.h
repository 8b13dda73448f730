#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

/// The normal-dart button: a click throws a dart, the label shows the stored count (red at the
/// holder limit), and an empty supply slowly makes one new dart, the radial fill showing how far.
class BtnDartUI final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> dartTxt;
    /// Seconds to make one dart when none are left.
    float timeMakeNewDart = 3.0f;
    /// Seconds left until the next dart is made.
    float coolDownCounter = 0.0f;
    platform::Ref<platform::Image> image;

    static void Describe(platform::TypeInfo<BtnDartUI>& type);

    void OnBtnPress();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
