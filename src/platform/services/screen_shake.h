#pragma once

#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {

class Camera;
class Scene;

/// The screen shakes running on one camera (added to the camera's object by `ScreenShake`). Each
/// request is its own effect and they add up; each ends by itself. The sum is written to the
/// camera's render-time offset, never to its position, so a follow camera that writes the position
/// every late frame neither overwrites nor accumulates it.
class CameraShake final : public Behaviour {
public:
    struct Effect {
        float duration = 1.0f;  ///< seconds
        float speed = 15.0f;    ///< how fast the image moves
        float size = 2.0f;      ///< amplitude in x and y is size * 0.008 world units
        float timer = 0.0f;     ///< 0 at the request, + frame time / duration per frame; gone past 1
        float clock = 0.0f;     ///< seconds, wraps at 100
        float phase = 0.0f;     ///< per-effect wave offset so that stacked shakes do not move in step
    };

    /// World units of offset per unit of size.
    static constexpr float kAmplitudePerSize = 0.008f;

    static void Describe(TypeInfo<CameraShake>& type);

    /// Starts one more effect. A duration of 0 or less ends at the next frame.
    void Add(float duration = 1.0f, float speed = 15.0f, float size = 2.0f);
    [[nodiscard]] int ActiveCount() const { return static_cast<int>(m_effects.size()); }
    [[nodiscard]] std::span<const Effect> Effects() const { return m_effects; }
    /// The offset of this frame in world units (what the camera draws with).
    [[nodiscard]] Vec2 Offset() const { return m_offset; }
    /// One effect's offset now; at most size * 0.008 in x and in y.
    [[nodiscard]] static Vec2 OffsetOf(const Effect& effect);

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Apply();
    std::vector<Effect> m_effects;
    Vec2 m_offset;
    int m_requests = 0;
};

/// Shakes the main camera of `scene`: (duration s, speed, size) with the defaults (1, 15, 2).
/// `ScreenShake(scene, d)` and `ScreenShake(scene, d, s)` are the short forms. Returns false (and
/// does nothing) when the scene has no main camera. Legal any time on the game thread; the effect
/// advances from the next late-frame phase on.
bool ScreenShake(Scene& scene, float duration = 1.0f, float speed = 15.0f, float size = 2.0f);

}  // namespace platform
