#pragma once

#include "platform/math/vec.h"

namespace platform {

/// Something whose colour can be faded: sprite renderers, tile maps, panel groups (alpha only).
/// Implemented by behaviours, so a `Ref<ColorTarget>` tests absent once its behaviour is destroyed.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    [[nodiscard]] virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace platform
