#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {

/// One frame of a sprite atlas. Pixel values are in the atlas image, y down from the image's top;
/// the pivot is normalised with (0, 0) the frame's bottom-left corner and (1, 1) its top-right.
struct Sprite {
    /// The frame name, unique across every atlas.
    std::string name;
    /// The atlas JSON's file stem ("hero" for art/hero.json).
    std::string atlas;
    /// Index of the atlas page in its `SpriteLibrary` (a backend caches one texture per page).
    int page = -1;
    /// The page image on disk; only a drawing backend opens it.
    std::string imageFile;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    /// Pixels of the image that make one world unit (> 0).
    float pixelsPerUnit = 100.0f;

    /// Width and height in world units.
    [[nodiscard]] Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// The frame's rectangle in world units relative to its pivot (unscaled, unrotated).
    [[nodiscard]] Rect LocalRect() const {
        const Vec2 size = WorldSize();
        const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
        return {min, min + size};
    }
};

/// A shared, read-only handle to a sprite; empty means "no sprite". Stays valid even if the library
/// that made it is reloaded or destroyed.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::shared_ptr<const Sprite> sprite) : m_sprite(std::move(sprite)) {}

    [[nodiscard]] const Sprite* Get() const { return m_sprite.get(); }
    [[nodiscard]] explicit operator bool() const { return m_sprite != nullptr; }
    const Sprite* operator->() const { return m_sprite.get(); }
    const Sprite& operator*() const { return *m_sprite; }
    /// The frame name, or "" when empty.
    [[nodiscard]] std::string_view Name() const { return m_sprite ? std::string_view(m_sprite->name) : ""; }
    [[nodiscard]] bool operator==(const SpriteRef& o) const { return m_sprite == o.m_sprite; }

private:
    std::shared_ptr<const Sprite> m_sprite;
};

template <>
struct FieldTraits<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::Sprite;
};

}  // namespace platform
