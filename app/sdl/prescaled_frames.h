#pragma once

#include <SDL.h>

#include <compare>
#include <cstdint>
#include <map>

#include "sdl/sdl_textures.h"

namespace dartblade {

/// For SDL's software renderer: a frame drawn upright at a size other than its own, or tinted,
/// costs a scaled, colour-modulated blend per pixel every frame, several times a plain copy. This
/// keeps each frame as it is drawn (that size, that tint, that mirroring) as a texture of its own,
/// made once, so the frame after is a plain 1:1 copy. Entries not drawn in a frame are dropped.
class PrescaledFrames final {
public:
    /// A part of a page drawn at a size in whole pixels.
    struct Key {
        const TexturePage* page = nullptr;
        int x = 0, y = 0, w = 0, h = 0;    ///< source pixels in the page
        int width = 0, height = 0;         ///< pixels on screen
        std::uint32_t color = 0xffffffff;  ///< RGBA tint
        bool flipX = false;
        bool flipY = false;
        auto operator<=>(const Key&) const = default;
    };
    /// Larger copies are not kept (they cost more memory than they save time).
    static constexpr int kMaxSide = 1024;

    explicit PrescaledFrames(SDL_Renderer* renderer, Uint32 format)
        : m_renderer(renderer), m_format(format) {}
    ~PrescaledFrames() { Clear(); }
    PrescaledFrames(const PrescaledFrames&) = delete;
    PrescaledFrames& operator=(const PrescaledFrames&) = delete;

    /// The texture showing `key` 1:1, made on first use; null when it is too large or SDL cannot
    /// make it (draw the frame the ordinary way then). `opaque` says whether every pixel is opaque.
    [[nodiscard]] SDL_Texture* Get(const Key& key, bool& opaque);
    /// Call once per drawn frame: what was not used since the last call is released.
    void EndFrame();
    void Clear();
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool used = true;
    };
    SDL_Renderer* m_renderer;
    Uint32 m_format;
    std::map<Key, Entry> m_entries;
    std::map<Key, Entry>::iterator m_last = m_entries.end();  ///< the latest entry found
};

}  // namespace dartblade
