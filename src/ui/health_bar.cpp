#include "ui/health_bar.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "player/player.h"

void HealthBar::Describe(platform::TypeInfo<HealthBar>& type) {
    type.Field("forceGroundSprite", &HealthBar::forceGroundSprite);
}

void HealthBar::OnFirstFrame() {
    player = GetScene().FindObjectOfType<::Player>();
}

float HealthBar::Fill() const {
    const ::Player* hero = player.Get();
    if (!hero || hero->maxHealth <= 0) return 0.0f;
    // A killing hit takes health below 0 until the death sets it to 0; a negative scale would
    // mirror the fill out of its frame.
    return platform::Clamp01(static_cast<float>(hero->Health) / static_cast<float>(hero->maxHealth));
}

void HealthBar::OnUpdate() {
    platform::SceneObject* fill = forceGroundSprite.Get();
    if (!fill || !player) return;
    fill->GetTransform().SetLocalScale({Fill(), 1.0f, 1.0f});
}
