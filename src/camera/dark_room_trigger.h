#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class SpriteRenderer;
class TileMapRenderer;
}  // namespace platform

/// The trigger area of a dark room with its cover (a sprite or a tile map on the same object): the
/// cover fades out or in over 0.5 s while the hero is inside, and the level's ambience switches to
/// the dark-room sound and back.
class DarkRoomTrigger final : public platform::Behaviour {
public:
    enum class Type {
        /// Opaque while the hero is outside; fades away when the hero enters.
        ToTransparent = 0,
        /// Invisible while the hero is outside; fades in when the hero enters.
        ToFill = 1,
    };

    Type type = Type::ToTransparent;
    /// Draw the cover on the sorting layer "Top", over the hero.
    bool overPlayer = false;
    /// Taken on the first frame from this object; either may be absent.
    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Ref<platform::TileMapRenderer> tileMap;
    /// The cover's colour; its alpha is the target of the latest fade.
    platform::Color oriColor{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(platform::TypeInfo<DarkRoomTrigger>& type);

    /// Seconds a fade of the cover takes.
    static constexpr float kFadeSeconds = 0.5f;

protected:
    void OnFirstFrame() override;
    void OnTriggerBegin(platform::Collider& other) override;
    void OnTriggerEnd(platform::Collider& other) override;

private:
    [[nodiscard]] bool IsHero(const platform::Collider& other) const;
    void FadeCover(float alpha);
};
