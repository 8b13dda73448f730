/*
 * Keeps a list of still sprite copies, oldest first, that age and are drawn independently of the
 * sprite they came from. Each late update ages and drops copies before it may add one, so a new
 * copy starts at age 0. Corners, layer and order are captured when the copy is made; colour is
 * worked out from age at draw time.
 */
#include "platform/render/trail_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"

namespace platform {

void TrailEffect::Describe(TypeInfo<TrailEffect>& type) {
    // Late in the late-frame phase, so that copies show where the hero ended the frame.
    type.Priority(1000)
        .Field("allowGhost", &TrailEffect::allowGhost)
        .Field("interval", &TrailEffect::interval)
        .Field("ghostLifetime", &TrailEffect::ghostLifetime)
        .Field("ghostColor", &TrailEffect::ghostColor)
        .Field("maxGhosts", &TrailEffect::maxGhosts);
}

void TrailEffect::OnLateUpdate() {
    const float dt = Time().DeltaTime();
    for (Ghost& g : m_ghosts)
        g.age += dt;
    // The floor keeps the division in `GhostColor` valid when the lifetime is 0 or negative.
    const float life = std::max(ghostLifetime, 1e-3f);
    std::erase_if(m_ghosts, [life](const Ghost& g) { return g.age >= life; });

    if (!allowGhost) {
        // Copies already left go on fading, since ageing ran above. Clearing the flag makes the
        // next switch-on leave a copy at once.
        m_wasOn = false;
        return;
    }
    const SpriteRenderer* source = GetComponentInChildren<SpriteRenderer>();
    // The timer and flag are left alone here, so the interval pauses while there is no sprite to
    // copy.
    if (!source || !source->Enabled() || !source->sprite) return;
    // The first copy appears as soon as the trail is switched on; then one per interval.
    if (!m_wasOn) {
        m_wasOn = true;
        m_sinceLast = 0.0f;
        Spawn(*source);
        return;
    }
    m_sinceLast += dt;
    const float step = std::max(interval, 1e-3f);
    if (m_sinceLast >= step) {
        // Keeps the remainder so that the rhythm does not drift: with a step of 0.05, 0.12 becomes
        // 0.02. A long frame still leaves one copy, not two.
        m_sinceLast = std::fmod(m_sinceLast, step);
        Spawn(*source);
    }
}

void TrailEffect::OnDisable() {
    m_ghosts.clear();
    m_wasOn = false;
}

void TrailEffect::Spawn(const SpriteRenderer& source) {
    Ghost g;
    g.sprite = source.sprite;
    g.corners = source.Corners();
    g.layerName = source.sortingLayerName;
    g.order = source.sortingOrder - 1;
    m_ghosts.push_back(std::move(g));
    // A negative limit counts as 0, which removes even the copy just added. Lowering `maxGhosts`
    // can drop several old copies here.
    const auto limit = static_cast<std::size_t>(std::max(maxGhosts, 0));
    if (m_ghosts.size() > limit)
        m_ghosts.erase(m_ghosts.begin(), m_ghosts.end() - static_cast<std::ptrdiff_t>(limit));
}

Color TrailEffect::GhostColor(const Ghost& ghost) const {
    const float life = std::max(ghostLifetime, 1e-3f);
    Color c = ghostColor;
    // With alpha 0.6 and a lifetime of 0.3, a copy aged 0.15 is drawn at 0.3.
    c.a *= Clamp01(1.0f - ghost.age / life);
    return c;
}

void TrailEffect::CollectDraws(DrawSink& sink) const {
    for (const Ghost& g : m_ghosts) {
        sink.SetSorting(g.layerName, g.order);
        sink.AddQuad(g.corners, g.sprite, GhostColor(g), material);
    }
}

Rect TrailEffect::Bounds() const {
    if (m_ghosts.empty()) {
        const Vec2 p = Object().GetTransform().Position().xy();
        return {p, p};
    }
    Rect r = BoundsOf(m_ghosts[0].corners);
    for (const Ghost& g : m_ghosts) {
        const Rect b = BoundsOf(g.corners);
        r.min = {std::min(r.min.x, b.min.x), std::min(r.min.y, b.min.y)};
        r.max = {std::max(r.max.x, b.max.x), std::max(r.max.y, b.max.y)};
    }
    return r;
}

}  // namespace platform
