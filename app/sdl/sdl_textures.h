#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
class Log;
struct Sprite;
}  // namespace platform

namespace dartblade {

/// One image on the GPU (or in the software renderer): an atlas page or a tileset image.
struct TexturePage {
    std::string file;
    SDL_Texture* texture = nullptr;
    /// The same alpha with every colour white: drawn over the sprite for the white flash.
    SDL_Texture* white = nullptr;
    int width = 0;
    int height = 0;
    /// The image as bytes R, G, B, A per pixel, rows top-down (straight alpha): for telling opaque
    /// frames apart and for making copies of frames at other sizes and tints.
    std::vector<std::uint8_t> rgba;
};

/// A texture of `width` x `height` pixels given as bytes R, G, B, A (straight alpha), in the
/// renderer's `format`, blended and sampled nearest; null when SDL cannot make it.
[[nodiscard]] SDL_Texture* MakeTexture(SDL_Renderer* renderer, const std::uint8_t* rgba, int width,
                                       int height, Uint32 format);

/// Textures by image file, loaded with SDL_image the first time a sprite of that file is drawn.
/// A file that cannot be loaded is reported once and its sprites are then skipped.
class TextureCache final {
public:
    TextureCache(SDL_Renderer* renderer, platform::Log* log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The page of `sprite`'s image, or null when it has none or the file does not load.
    [[nodiscard]] TexturePage* For(const platform::Sprite& sprite);
    /// The white silhouette of `page`, made on first use; null when SDL cannot make it.
    [[nodiscard]] SDL_Texture* WhiteOf(TexturePage& page);
    /// Whether every pixel of the frame (pixels of `page`, clipped to it) is fully opaque, so it
    /// can be copied without blending. Answers are kept per frame rectangle.
    [[nodiscard]] bool IsOpaque(const TexturePage& page, int x, int y, int w, int h);
    /// Drops every texture (the renderer lost them); they load again when next drawn.
    void Clear();
    [[nodiscard]] std::size_t Count() const { return m_pages.size(); }
    /// The pixel format textures are made in.
    [[nodiscard]] Uint32 Format() const { return m_format; }

private:
    TexturePage* Load(const std::string& file);

    SDL_Renderer* m_renderer;
    platform::Log* m_log;
    Uint32 m_format = SDL_PIXELFORMAT_ARGB8888;
    std::map<std::tuple<const TexturePage*, int, int, int, int>, bool> m_opaque;
    // Null entries are files that failed, kept so they are reported only once.
    std::map<std::string, std::unique_ptr<TexturePage>, std::less<>> m_pages;
    TexturePage* m_last = nullptr;
};

}  // namespace dartblade
