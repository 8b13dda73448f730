/*
 * Shows a boss's remaining health by stretching a fill along x and showing or hiding the whole bar
 * through its canvas group's alpha. OnCreate looks up the parts and hides the bar, and Init brings
 * in a boss. UpdateHealth then takes each new value, measured against the maximum from Init.
 */
#include "bosses/boss_healthbar.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

void BossHealthbar::Describe(platform::TypeInfo<BossHealthbar>& type) {
    type.Field("bossIcon", &BossHealthbar::bossIcon).Field("canvasG", &BossHealthbar::canvasG);
}

void BossHealthbar::OnCreate() {
    const std::vector<platform::SceneObject*> children = Object().Children();
    if (!children.empty()) {
        const std::vector<platform::SceneObject*> inner = children.front()->Children();
        if (!inner.empty()) forceGroundSprite = inner.front();
    }
    Instance = this;
    if (!canvasG) canvasG = GetComponent<platform::CanvasGroup>();
    if (platform::CanvasGroup* group = canvasG.Get()) group->alpha = 0.0f;
}

void BossHealthbar::Init(const platform::SpriteRef& icon, int _maxHealth) {
    if (platform::Image* image = bossIcon.Get(); image && icon) image->sprite = icon;
    maxHealth = static_cast<float>(_maxHealth);
    // Needs maxHealth already set, since the ratio is taken against it.
    UpdateHealth(_maxHealth);
    if (platform::CanvasGroup* group = canvasG.Get()) group->alpha = 1.0f;
}

void BossHealthbar::UpdateHealth(int current) {
    if (!Instance) return;
    // With 30 of 120 left the fill scales to 0.25; a zero maximum gives 0, not a division by zero.
    const float ratio = maxHealth != 0.0f ? static_cast<float>(current) / maxHealth : 0.0f;
    if (platform::SceneObject* fill = forceGroundSprite.Get())
        fill->GetTransform().SetLocalScale({ratio, 1.0f, 1.0f});
    if (platform::CanvasGroup* group = canvasG.Get()) group->alpha = ratio > 0.0f ? 1.0f : 0.0f;
}
