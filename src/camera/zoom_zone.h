#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// An area of a level inside which the view takes another size: while the hero is inside, the
/// level camera eases toward `orthographicSize` and back to its normal size when the hero leaves.
class ZoomZone final : public platform::Behaviour {
public:
    /// The view's half-height while the hero is inside, world units.
    float orthographicSize = 2.5f;
    /// This zone asked the camera to zoom and has not released it yet.
    bool isZooming = false;

    static void Describe(platform::TypeInfo<ZoomZone>& type);

protected:
    void OnTriggerPersist(platform::Collider& other) override;
    void OnTriggerEnd(platform::Collider& other) override;
};
