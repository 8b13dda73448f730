#include "sdl/sdl_textures.h"

#include <SDL_image.h>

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

TextureCache::TextureCache(SDL_Renderer* renderer, platform::Log* log) : m_renderer(renderer), m_log(log) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [file, page] : m_pages) {
        if (page) Destroy(*page);
    }
    m_pages.clear();
    m_last = nullptr;
}

TexturePage* TextureCache::For(const platform::Sprite& sprite) {
    if (sprite.imageFile.empty()) return nullptr;
    // Draw lists come sorted, so runs of one page are the rule: skip the lookup for them.
    if (m_last && m_last->file == sprite.imageFile) return m_last;
    if (auto it = m_pages.find(sprite.imageFile); it != m_pages.end()) {
        if (it->second) m_last = it->second.get();
        return it->second.get();
    }
    return Load(sprite.imageFile);
}

TexturePage* TextureCache::Load(const std::string& file) {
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, rgba);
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
    m_last = slot.get();
    return slot.get();
}

SDL_Texture* TextureCache::WhiteOf(TexturePage& page) {
    if (page.white || !page.texture) return page.white;
    SDL_Surface* loaded = IMG_Load(page.file.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
        }
    }
    SDL_UnlockSurface(rgba);
    page.white = SDL_CreateTextureFromSurface(m_renderer, rgba);
    SDL_FreeSurface(rgba);
    if (page.white) {
        SDL_SetTextureBlendMode(page.white, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page.white, SDL_ScaleModeNearest);
    }
    return page.white;
}

}  // namespace dartblade
