#include "platform/services/screen_shake.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"

namespace platform {

void CameraShake::Describe(TypeInfo<CameraShake>& type) {
    // After the game's late-frame hooks (the follow camera), so the offset is this frame's.
    type.Priority(1000);
}

void CameraShake::Add(float duration, float speed, float size) {
    Effect e;
    e.duration = duration;
    e.speed = speed;
    e.size = size;
    e.phase = 1.7f * static_cast<float>(m_requests++);
    m_effects.push_back(e);
}

Vec2 CameraShake::OffsetOf(const Effect& e) {
    // Two incommensurate sines per axis give a jitter that never repeats visibly; the envelope
    // lets the image settle instead of snapping back at the end.
    const float a = e.size * kAmplitudePerSize * Clamp01(1.0f - e.timer);
    const float w = e.clock * e.speed;
    const float x = 0.6f * std::sin(w * 1.00f + e.phase) + 0.4f * std::sin(w * 2.31f + 1.3f * e.phase);
    const float y = 0.6f * std::sin(w * 1.27f + 2.1f + e.phase) + 0.4f * std::sin(w * 2.73f + 0.7f * e.phase);
    return {a * x, a * y};
}

void CameraShake::OnLateUpdate() {
    const float dt = Time().DeltaTime();
    for (Effect& e : m_effects) {
        e.timer = e.duration > 0.0f ? e.timer + dt / e.duration : 2.0f;
        e.clock += dt;
        if (e.clock > 100.0f) e.clock = 0.0f;
    }
    std::erase_if(m_effects, [](const Effect& e) { return e.timer > 1.0f; });
    Apply();
}

void CameraShake::Apply() {
    Vec2 sum;
    for (const Effect& e : m_effects)
        sum += OffsetOf(e);
    m_offset = sum;
    if (auto* camera = GetComponent<Camera>()) camera->SetShakeOffset(m_offset);
}

void CameraShake::OnDisable() {
    m_effects.clear();
    m_offset = {};
    if (auto* camera = GetComponent<Camera>()) camera->SetShakeOffset({});
}

bool ScreenShake(Scene& scene, float duration, float speed, float size) {
    Camera* camera = Camera::Main(scene);
    if (!camera) return false;
    CameraShake* shake = camera->GetComponent<CameraShake>();
    if (!shake) shake = &camera->Object().AddComponent<CameraShake>();
    shake->Add(duration, speed, size);
    return true;
}

}  // namespace platform
