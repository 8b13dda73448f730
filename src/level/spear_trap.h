#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

/// A row of spears that shoot up one after another when the hero comes near, once per level. Each
/// spear rises along `localWaypoints` with its own waypoint mover and stays up; the spear template
/// carries the damage.
class SpearTrap final : public platform::Behaviour {
public:
    /// One spear.
    platform::TemplateRef spearObj;
    int numberOfSpear = 5;
    /// Spacing of the row, world units.
    float widthOfSpear = 0.3f;
    /// The row grows to the right (else to the left).
    bool arrangeToRight = false;
    platform::Vec2 offset;
    /// Each spear's path, relative to where it stands.
    std::vector<platform::Vec3> localWaypoints;
    std::vector<platform::Ref<platform::SceneObject>> spearList;
    /// Units per second.
    float speed = 10.0f;
    /// Seconds after the first spear, and between the others.
    float delayWarning = 0.5f;
    float delayPerSpear = 0.1f;
    platform::AudioClipRef sound;
    /// The detection box, centred at the trap's position + `checkOffset`.
    platform::Vec2 checkSize{0.5f, 2.0f};
    platform::Vec3 checkOffset;

    static void Describe(platform::TypeInfo<SpearTrap>& type);

    /// Looks for the hero in the box; run every 0.1 s until it fires.
    void Check();

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence Shoot();
};
