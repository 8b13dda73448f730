/*
 * Loads image files into SDL textures on first use and keeps each page with a CPU copy of its
 * pixels. A sprite's file name is matched against the last page used, then against m_pages, and
 * only then does Load read the file. The CPU copy answers IsOpaque and is the source of the
 * silhouette WhiteOf makes. m_pages owns the pages, while m_last and the keys of m_opaque are
 * plain pointers to them, so Clear empties the three together. The renderer has to outlive the
 * cache's textures.
 */
#include "sdl/sdl_textures.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/render/sprite.h"

namespace dartblade {

namespace {

void Destroy(TexturePage& page) {
    if (page.texture) SDL_DestroyTexture(page.texture);
    if (page.white) SDL_DestroyTexture(page.white);
    page.texture = page.white = nullptr;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, platform::Log* log) : m_renderer(renderer), m_log(log) {
    // Textures in the renderer's own format are copied without converting each pixel.
    SDL_RendererInfo info{};
    // If the query fails or lists no formats, m_format keeps its ARGB8888 default.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        m_format = info.texture_formats[0];
}

TextureCache::~TextureCache() {
    Clear();
}

// A page loaded later may get the address of a freed one, so an answer left in m_opaque could be
// taken for the new page's.
void TextureCache::Clear() {
    for (auto& [file, page] : m_pages) {
        if (page) Destroy(*page);
    }
    m_pages.clear();
    m_opaque.clear();
    m_last = nullptr;
}

// The rectangle is clipped first: on a page 64 wide, x 60 with w 8 checks columns 60 to 63. A
// frame wholly outside the page, or a page without pixels, counts as not opaque.
bool TextureCache::IsOpaque(const TexturePage& page, int x, int y, int w, int h) {
    const auto key = std::make_tuple(&page, x, y, w, h);
    if (auto it = m_opaque.find(key); it != m_opaque.end()) return it->second;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(page.width, x + w), y1 = std::min(page.height, y + h);
    bool opaque = x1 > x0 && y1 > y0 && !page.rgba.empty();
    for (int row = y0; opaque && row < y1; ++row) {
        const std::uint8_t* p =
            page.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(page.width) * 4;
        for (int col = x0; col < x1; ++col) {
            if (p[col * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    m_opaque.emplace(key, opaque);
    return opaque;
}

TexturePage* TextureCache::For(const platform::Sprite& sprite) {
    if (sprite.imageFile.empty()) return nullptr;
    // Draw lists come sorted, so runs of one page are the rule: skip the lookup for them.
    if (m_last && m_last->file == sprite.imageFile) return m_last;
    if (auto it = m_pages.find(sprite.imageFile); it != m_pages.end()) {
        // A failed file's null entry leaves m_last at the previous page.
        if (it->second) m_last = it->second.get();
        return it->second.get();
    }
    return Load(sprite.imageFile);
}

TexturePage* TextureCache::Load(const std::string& file) {
    // The empty slot is made before loading, so each early return below leaves the null that stops
    // For from trying this file again until Clear.
    std::unique_ptr<TexturePage>& slot = m_pages[file];
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (m_log) m_log->Error(file + ": cannot load the image (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (m_log) m_log->Error(file + ": cannot convert the image (" + SDL_GetError() + ")");
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) *
                                     4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
        // while the vector is packed without gaps.
        std::copy(src, src + static_cast<std::ptrdiff_t>(rgba->w) * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    // When this conversion fails, the texture is made from the RGBA surface instead.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(rgba, m_format, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, native ? native : rgba);
    if (native) SDL_FreeSurface(native);
    const int width = rgba->w, height = rgba->h;
    SDL_FreeSurface(rgba);
    if (!texture) {
        if (m_log) m_log->Error(file + ": cannot make a texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Placeholder art is pixel art: nearest keeps its edges, and tiles cut from a gapless sheet
    // never sample their neighbours.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    slot = std::make_unique<TexturePage>();
    slot->file = file;
    slot->texture = texture;
    slot->width = width;
    slot->height = height;
    slot->rgba = std::move(pixels);
    m_last = slot.get();
    return slot.get();
}

// Alpha is left alone, so (10, 20, 30, 128) turns into (255, 255, 255, 128). After a failure
// page.white stays null and the next call tries again.
SDL_Texture* TextureCache::WhiteOf(TexturePage& page) {
    if (page.white || !page.texture || page.rgba.empty()) return page.white;
    std::vector<std::uint8_t> white = page.rgba;
    for (std::size_t i = 0; i < white.size(); i += 4)
        white[i] = white[i + 1] = white[i + 2] = 255;
    page.white = MakeTexture(m_renderer, white.data(), page.width, page.height, m_format);
    return page.white;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const std::uint8_t* rgba, int width, int height,
                         Uint32 format) {
    // The surface borrows the caller's bytes, with rows of width * 4 and no padding; they need to
    // stay valid only until this function returns, since the texture holds its own copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, native ? native : surface);
    if (native) SDL_FreeSurface(native);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

}  // namespace dartblade
