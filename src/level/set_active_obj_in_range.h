#pragma once

#include <vector>

#include "game/interfaces.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// Switches far objects off while the level plays: every 0.3 s each managed object is active
/// exactly when it is nearer the hero than `distanceActiveContainer`.
class SetActiveObjInRange final : public platform::Behaviour, public IListener {
public:
    /// World units.
    float distanceActiveContainer = 20.0f;
    /// Read by nothing: the check always runs every 0.3 s.
    float checkingRate = 0.3f;
    /// Empty: every object below this one, filled on the first frame.
    std::vector<platform::Ref<platform::SceneObject>> listGameObjects;

    static void Describe(platform::TypeInfo<SetActiveObjInRange>& type);

    void CheckDistance();

    void IPlay() override;
    void IGameOver() override;

protected:
    void OnFirstFrame() override;
};

/// Puts its object back as it was when the hero respawns: a spare copy made from `source` on the
/// first frame waits inactive and takes over on the respawn.
class RespawnObjGuard final : public platform::Behaviour, public IListener {
public:
    /// The template this object is a copy of (the copy carries its own guard).
    platform::TemplateRef source;
    platform::Ref<platform::SceneObject> _cloneOwner;

    static void Describe(platform::TypeInfo<RespawnObjGuard>& type);

    void IOnRespawn() override;

protected:
    void OnFirstFrame() override;
};
