#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class SoundManager;

/// The settings panel's progress buttons: wipe everything, or unlock every world and level.
class ResetData final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<ResetData>& type);

    /// Deletes every stored value and reloads the active scene, whose first frame then runs the
    /// first-run initialisation again.
    void Reset();
    void UnlockAll();

protected:
    void OnFirstFrame() override;

private:
    void ReloadActiveScene();

    platform::Ref<SoundManager> m_soundManager;
};
