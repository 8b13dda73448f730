/*
 * Builds scaled, tinted and mirrored copies of page parts in memory and keeps them as textures for
 * as long as they are drawn. Get looks a key up, makes the copy on a miss and marks it used;
 * EndFrame then destroys what was not marked and clears the marks for the next frame. m_last
 * remembers the latest hit, so whatever erases entries has to reset it.
 */
#include "sdl/prescaled_frames.h"

#include <algorithm>
#include <vector>

namespace dartblade {

SDL_Texture* PrescaledFrames::Get(const Key& key, bool& opaque) {
    // Runs of one frame at one size (coins, a crowd of one enemy) skip the search.
    if (m_last == m_entries.end() || !(m_last->first == key)) m_last = m_entries.find(key);
    if (m_last != m_entries.end()) {
        m_last->second.used = true;
        opaque = m_last->second.opaque;
        return m_last->second.texture;
    }
    const TexturePage& page = *key.page;
    // Zero sizes would divide by zero below. `opaque` is left as it was whenever null is returned.
    if (key.width <= 0 || key.height <= 0 || key.width > kMaxSide || key.height > kMaxSide || key.w <= 0 ||
        key.h <= 0 || page.rgba.empty())
        return nullptr;
    const int r = static_cast<int>(key.color >> 24), g = static_cast<int>((key.color >> 16) & 0xff),
              b = static_cast<int>((key.color >> 8) & 0xff), a = static_cast<int>(key.color & 0xff);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(key.width) *
                                     static_cast<std::size_t>(key.height) * 4);
    bool allOpaque = true;
    // Texels are picked the way SDL's own scaled copies pick them (16.16 fixed point from the pixel
    // centre), so a prepared copy looks exactly like the copy it replaces; a mirror is the
    // unmirrored copy read backwards.
    const std::uint32_t incX =
        (static_cast<std::uint32_t>(key.w) << 16) / static_cast<std::uint32_t>(key.width);
    const std::uint32_t incY =
        (static_cast<std::uint32_t>(key.h) << 16) / static_cast<std::uint32_t>(key.height);
    // Source texel for output pixel `i`, sampled at its centre. For 32 texels on 64 pixels `inc`
    // is 32768, so pixels 0, 1, 2 and 3 give texels 0, 0, 1 and 1.
    auto texel = [](std::uint32_t inc, int i) {
        return static_cast<int>((inc / 2 + static_cast<std::uint32_t>(i) * inc) >> 16);
    };
    for (int j = 0; j < key.height; ++j) {
        // The clamp repeats the page's edge texels for a part that hangs over its border.
        const int sy =
            std::clamp(key.y + texel(incY, key.flipY ? key.height - 1 - j : j), 0, page.height - 1);
        for (int i = 0; i < key.width; ++i) {
            const int sx =
                std::clamp(key.x + texel(incX, key.flipX ? key.width - 1 - i : i), 0, page.width - 1);
            const std::uint8_t* s =
                &page.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(page.width) +
                            static_cast<std::size_t>(sx)) *
                           4];
            std::uint8_t* d = &pixels[(static_cast<std::size_t>(j) * static_cast<std::size_t>(key.width) +
                                       static_cast<std::size_t>(i)) *
                                      4];
            // The same rounding as SDL's own colour modulation: (c * m) / 255.
            d[0] = static_cast<std::uint8_t>(s[0] * r / 255);
            d[1] = static_cast<std::uint8_t>(s[1] * g / 255);
            d[2] = static_cast<std::uint8_t>(s[2] * b / 255);
            d[3] = static_cast<std::uint8_t>(s[3] * a / 255);
            allOpaque = allOpaque && d[3] == 255;
        }
    }
    Entry entry;
    entry.texture = MakeTexture(m_renderer, pixels.data(), key.width, key.height, m_format);
    // Nothing is stored on failure, so the next call with this key tries again.
    if (!entry.texture) return nullptr;
    entry.opaque = allOpaque;
    // A new entry starts as used and so survives the coming EndFrame.
    m_entries.emplace(key, entry);
    opaque = allOpaque;
    return entry.texture;
}

void PrescaledFrames::EndFrame() {
    // Reset first, as erasing the entry it points to would leave the iterator dangling.
    m_last = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void PrescaledFrames::Clear() {
    for (auto& [key, entry] : m_entries)
        SDL_DestroyTexture(entry.texture);
    m_entries.clear();
    m_last = m_entries.end();
}

}  // namespace dartblade
