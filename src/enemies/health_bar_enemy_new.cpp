/*
 * Shows a health bar for a while after each change and keeps it over its target. `UpdateValue`
 * restores the colours, sets the fill and schedules `HideBar`, whose two fades a later change can
 * stop. The remembered template colours serve both as the look to restore and as the base of the
 * fade.
 */
#include "enemies/health_bar_enemy_new.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/fade.h"

// `UpdateValue` schedules and cancels `HideBar` by this name, so a rename has to reach those
// strings too.
void HealthBarEnemyNew::Describe(platform::TypeInfo<HealthBarEnemyNew>& type) {
    type.Field("healthBar", &HealthBarEnemyNew::healthBar)
        .Field("showTime", &HealthBarEnemyNew::showTime)
        .Field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
        .Field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
        .Field("barImage", &HealthBarEnemyNew::barImage)
        .Field("offset", &HealthBarEnemyNew::offset)
        .Op("HideBar", &HealthBarEnemyNew::HideBar);
}

// Places the bar at once rather than leaving it at its creation point until the next late update.
// The offset given here replaces the template's.
void HealthBarEnemyNew::Init(platform::SceneObject* follow, platform::Vec3 withOffset) {
    target = follow;
    offset = withOffset;
    if (follow) GetTransform().SetPosition(follow->GetTransform().Position() + offset);
}

void HealthBarEnemyNew::OnFirstFrame() {
    SetFill(1.0f);
    RememberColors();
}

void HealthBarEnemyNew::RememberColors() {
    // A hit in the tick the bar was made reaches it before its first frame; the bar must not then
    // hide again at once.
    if (m_colorsKnown) return;
    m_colorsKnown = true;
    for (auto [renderer, color] :
         {std::pair{backgroundImage.Get(), &oriBGImage}, std::pair{barImage.Get(), &oriBarImage}}) {
        if (!renderer) continue;
        *color = renderer->color;
        // Hidden only after the colour is saved. A second run would save the zero alpha and the
        // bar could never be shown again, hence the flag above.
        renderer->color.a = 0.0f;
    }
}

void HealthBarEnemyNew::SetFill(float x) const {
    if (platform::SceneObject* fill = healthBar.Get()) {
        const platform::Vec3 s = fill->GetTransform().LocalScale();
        fill->GetTransform().SetLocalScale({x, s.y, 0.0f});
    }
}

void HealthBarEnemyNew::UpdateValue(float value) {
    RememberColors();
    // Running fades have to stop before the colours are restored, or they would go on pulling the
    // alpha down.
    StopSequence(m_fadeBackground);
    StopSequence(m_fadeBar);
    // Restarts the wait: with a `showTime` of 1, changes at 0 and 0.8 s hide the bar at 1.8 s, not
    // at 1.
    CancelInvoke("HideBar");
    if (platform::SpriteRenderer* bg = backgroundImage.Get()) bg->color = oriBGImage;
    if (platform::SpriteRenderer* bar = barImage.Get()) bar->color = oriBarImage;
    SetFill(std::max(value, 0.0f));
    if (value > 0.0f)
        Invoke("HideBar", showTime);
    else
        GetScene().Destroy(Object());
}

// Fades to the same colour at zero alpha, so the hue does not shift on the way.
void HealthBarEnemyNew::HideBar() {
    auto clear = [](platform::Color c) { return platform::Color{c.r, c.g, c.b, 0.0f}; };
    if (platform::SpriteRenderer* bg = backgroundImage.Get())
        m_fadeBackground = StartSequence(platform::Fade(bg, clear(oriBGImage), hideSpeed));
    if (platform::SpriteRenderer* bar = barImage.Get())
        m_fadeBar = StartSequence(platform::Fade(bar, clear(oriBarImage), hideSpeed));
}

void HealthBarEnemyNew::OnLateUpdate() {
    if (platform::SceneObject* followed = target.Get())
        GetTransform().SetPosition(followed->GetTransform().Position() + offset);
}
