/*
 * Turns the hero's stay in a trigger area into one zoom-in and one zoom-out request to the shared
 * CameraFollow instance. isZooming pairs the two: persist contacts repeat, but only the first one
 * that finds a camera sends ZoomIn.
 */
#include "camera/zoom_zone.h"

#include "camera/camera_follow.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void ZoomZone::Describe(platform::TypeInfo<ZoomZone>& type) {
    type.Field("orthographicSize", &ZoomZone::orthographicSize).Field("isZooming", &ZoomZone::isZooming);
}

// Persist rather than begin: a hero that is inside when the zone is switched on still zooms.
void ZoomZone::OnTriggerPersist(platform::Collider& other) {
    if (isZooming || !other.Object().GetComponent<Player>()) return;
    CameraFollow* camera = CameraFollow::Instance.Get();
    // Leaving isZooming false here lets the next contact try again.
    if (!camera) return;
    camera->ZoomIn(orthographicSize);
    isZooming = true;
}

void ZoomZone::OnTriggerEnd(platform::Collider& other) {
    if (!isZooming || !other.Object().GetComponent<Player>()) return;
    CameraFollow* camera = CameraFollow::Instance.Get();
    if (!camera) return;
    camera->ZoomOut();
    isZooming = false;
}
