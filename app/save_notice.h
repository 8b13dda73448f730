#pragma once

#include <vector>

#include "game_setup.h"

namespace platform {
class StoredSettings;
}

namespace dartblade {

/// "Progress cannot be saved" over the game for a few seconds, once a launch: from the first
/// moment the store cannot save (opened read-only, or a write failed on a full or broken disk). A
/// log line alone would never reach a player. Installed by the app as an engine service.
class SaveNotice final {
public:
    static constexpr const char* kText = "Progress cannot be saved";
    /// How long it stays, in seconds of real (unscaled) time: it must also show while paused.
    static constexpr double kSeconds = 4.0;

    /// Looks at `store` (null: no store, nothing could be saved either) at unscaled time `now`.
    /// Cheap; called every tick and every frame.
    void Update(const platform::StoredSettings* store, double now);
    [[nodiscard]] bool Visible() const;
    /// The lines to draw on a `width` x `height` pixel screen: a shadow and the text, centred near
    /// the top. Empty while hidden.
    [[nodiscard]] std::vector<OverlayText> Lines(int width, int height) const;

private:
    double m_shownAt = -1.0;  // unscaled time it appeared; negative: not yet
    double m_now = 0.0;
};

}  // namespace dartblade
