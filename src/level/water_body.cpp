#include "level/water_body.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/player.h"

namespace {

// The drops of a splash: sideways and upward speeds (units/s), thrown from the point where the
// hero came in and falling back under their own gravity.
struct Drop {
    float vx, vy;
};
constexpr Drop kDrops[] = {{-1.8f, 3.2f}, {-1.1f, 4.2f}, {-0.4f, 4.8f},
                           {0.4f, 4.6f},  {1.2f, 4.0f},  {1.9f, 3.0f}};
constexpr float kDropGravity = 14.0f;
constexpr float kDropSize = 0.14f;

}  // namespace

void WaterBody::Describe(platform::TypeInfo<WaterBody>& type) {
    type.Field("body", &WaterBody::body)
        .Field("surface", &WaterBody::surface)
        .Field("frameSeconds", &WaterBody::frameSeconds)
        .Field("color", &WaterBody::color)
        .Field("splashSound", &WaterBody::splashSound)
        .Field("splashVolume", &WaterBody::splashVolume)
        .Field("splashInterval", &WaterBody::splashInterval);
}

platform::Rect WaterBody::Bounds() const {
    if (const auto* box = GetComponent<platform::BoxCollider>()) return box->Bounds();
    const platform::Vec2 p = GetTransform().Position().xy();
    return {p, p};
}

int WaterBody::SurfaceFrame(int column, double time) const {
    if (surface.empty()) return -1;
    const double step = frameSeconds > 1e-3f ? static_cast<double>(frameSeconds) : 1e-3;
    const auto tick = static_cast<long long>(std::floor(time / step));
    const auto n = static_cast<long long>(surface.size());
    // Each column runs one frame behind its left neighbour, so the wave rolls to the right.
    return static_cast<int>((((tick - column) % n) + n) % n);
}

void WaterBody::CollectDraws(platform::DrawSink& sink) const {
    const platform::Rect r = Bounds();
    if (r.max.x - r.min.x <= 0.0f || r.max.y - r.min.y <= 0.0f) return;
    if (body) sink.AddQuad({r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, body, color, material);
    const double now = Time().Time();
    if (!surface.empty()) {
        int column = 0;
        for (float x = r.min.x; x < r.max.x - 1e-3f; x += 1.0f, ++column) {
            const platform::SpriteRef& frame = surface[static_cast<std::size_t>(SurfaceFrame(column, now))];
            if (!frame) continue;
            // A tile one unit wide, its pivot on the top; the last one is cut to the pool's edge.
            const platform::Rect local = frame->LocalRect();
            const float right = std::min(x + 1.0f, r.max.x);
            const float bottom = r.max.y + local.min.y, top = r.max.y + local.max.y;
            sink.AddQuad({platform::Vec2{x, bottom}, {right, bottom}, {right, top}, {x, top}}, frame, color,
                         material);
        }
    }
    const double age = now - m_splashTime;
    if (m_splashTime >= 0.0 && age >= 0.0 && age < kSplashSeconds) {
        const auto t = static_cast<float>(age);
        const platform::Color spray{0.86f, 0.95f, 1.0f, 0.9f * (1.0f - t / kSplashSeconds)};
        for (const Drop& d : kDrops) {
            const platform::Vec2 at{m_splashAt.x + d.vx * t,
                                    m_splashAt.y + d.vy * t - 0.5f * kDropGravity * t * t};
            if (at.y >= r.max.y - kDropSize) sink.AddPoint(at, kDropSize, spray);
        }
    }
}

void WaterBody::OnTriggerBegin(platform::Collider& other) {
    // Only the hero splashes: darts, grenades and the swimmers themselves pass in silence.
    if (!other.Object().GetComponent<Player>() && !other.Object().GetComponentInParent<Player>()) return;
    const double now = Time().Time();
    if (m_splashTime >= 0.0 && now - m_splashTime < static_cast<double>(splashInterval)) return;
    const platform::Rect r = Bounds();
    const platform::Rect hero = other.Bounds();
    const float x = std::clamp(0.5f * (hero.min.x + hero.max.x), r.min.x, r.max.x);
    m_splashTime = now;
    m_splashAt = {x, r.max.y};
    ++m_splashes;
    SoundManager::PlaySfx(splashSound, splashVolume);
}
