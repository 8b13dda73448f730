/*
 * Fades the view through two covers, one on the canvas and one a sprite in the world, and opens
 * and closes a coin popup. Each cover's `Show` or `Hide` ends in its own `FadeTo`, which stops the
 * fade held in `m_fade` before starting the next, so a new request replaces the old one. All three
 * classes publish themselves through a static reference, the covers on their first frame and the
 * popup already on creation.
 */
#include "ui/black_screen_ui.h"

#include "audio/sound_manager.h"
#include "game/instance.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/fade.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

void BlackScreenUI::Describe(platform::TypeInfo<BlackScreenUI>& type) {
    type.Field("canvas", &BlackScreenUI::canvas)
        .Field("image", &BlackScreenUI::image)
        .Op("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
        .Op("Hide", &BlackScreenUI::Hide);
}

// Fills only the references that are still empty, so it can run repeatedly and keeps assigned
// ones.
void BlackScreenUI::Take() {
    if (!canvas) canvas = GetComponent<platform::CanvasGroup>();
    if (!image) image = GetComponent<platform::Image>();
}

void BlackScreenUI::OnFirstFrame() {
    ReplaceInstance(instance, *this);
    Take();
    if (platform::CanvasGroup* group = canvas.Get()) group->alpha = 0.0f;
}

void BlackScreenUI::FadeTo(float alpha, float timer) {
    StopSequence(m_fade);
    platform::CanvasGroup* group = canvas.Get();
    if (!group) return;
    // Only the alpha differs between calls; the colour on screen is the one `Show` put on the
    // image.
    m_fade = StartSequence(platform::Fade(canvas, {1.0f, 1.0f, 1.0f, alpha}, timer));
}

void BlackScreenUI::Show(float timer) {
    Show(timer, {0.0f, 0.0f, 0.0f, 1.0f});
}

void BlackScreenUI::Show(float timer, platform::Color _color) {
    // Callable before its first frame (the results sequence may ask at once).
    Take();
    if (platform::Image* i = image.Get()) i->color = _color;
    // Each show starts from clear, even when it interrupts a fade that stood at 0.6.
    if (platform::CanvasGroup* group = canvas.Get()) group->alpha = 0.0f;
    FadeTo(1.0f, timer);
}

void BlackScreenUI::Hide(float timer) {
    Take();
    // Covers the screen at once and then clears it, even when no `Show` came before.
    if (platform::CanvasGroup* group = canvas.Get()) group->alpha = 1.0f;
    FadeTo(0.0f, timer);
}

void BlackScreenSprite::Describe(platform::TypeInfo<BlackScreenSprite>& type) {
    type.Field("spriteRenderer", &BlackScreenSprite::spriteRenderer)
        .Op("Show", static_cast<void (BlackScreenSprite::*)(float)>(&BlackScreenSprite::Show))
        .Op("Hide", &BlackScreenSprite::Hide);
}

void BlackScreenSprite::OnFirstFrame() {
    ReplaceInstance(instance, *this);
    if (!spriteRenderer) spriteRenderer = GetComponent<platform::SpriteRenderer>();
    platform::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    oriColor = sprite->color;
    // Red, green and blue stay as set on the sprite; the fades below build their end colours from
    // them and add their own alpha.
    oriColor.a = 0.0f;
    sprite->color = oriColor;
}

void BlackScreenSprite::FadeTo(platform::Color color, float timer) {
    StopSequence(m_fade);
    // The sprite is looked up on the first frame, so an earlier call does nothing unless one was
    // assigned.
    if (!spriteRenderer) return;
    m_fade = StartSequence(platform::Fade(spriteRenderer, color, timer));
}

void BlackScreenSprite::Show(float timer) {
    if (platform::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = {0.0f, 0.0f, 0.0f, 1.0f};
    FadeTo({oriColor.r, oriColor.g, oriColor.b, 1.0f}, timer);
}

void BlackScreenSprite::Show(float timer, platform::Color _color) {
    if (platform::SpriteRenderer* sprite = spriteRenderer.Get())
        sprite->color = {_color.r, _color.g, _color.b, 0.0f};
    FadeTo({oriColor.r, oriColor.g, oriColor.b, 1.0f}, timer);
}

// Sets no starting colour, unlike `BlackScreenUI::Hide`, so a half-faded cover clears from where
// it stands.
void BlackScreenSprite::Hide(float timer) {
    FadeTo({oriColor.r, oriColor.g, oriColor.b, 0.0f}, timer);
}

void NotEnoughCoins::Describe(platform::TypeInfo<NotEnoughCoins>& type) {
    type.Field("Panel", &NotEnoughCoins::Panel)
        .Op("ShowUp", &NotEnoughCoins::ShowUp)
        .Op("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::OnCreate() {
    ReplaceInstance(Instance, *this);
}

// Hides the panel whatever its state, so `ShowUp` has to come after this first frame to stay
// visible.
void NotEnoughCoins::OnFirstFrame() {
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

void NotEnoughCoins::ShowUp() {
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(true);
}

void NotEnoughCoins::Close() {
    SoundManager::Click();
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}
