/*
 * Turns strings into SDL textures through SDL_ttf and copies them to the renderer. Both Draw
 * overloads go through Get, which looks in m_cache and on a miss takes a font from Font, renders
 * the glyphs and stores the texture. Get stamps what it returns with m_frame; EndFrame frees
 * entries without that stamp and then moves to the next frame. The renderer has to outlive this
 * object, because Clear destroys textures that belong to it.
 */
#include "sdl/sdl_text.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "sdl/sdl_geometry.h"

namespace dartblade {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontFile, platform::Log* log)
    : m_renderer(renderer), m_fontFile(std::move(fontFile)), m_log(log) {
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted && m_log) m_log->Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

// Fonts have to be closed before TTF_Quit shuts the library down. Null entries stand for sizes
// that failed to open.
TextRenderer::~TextRenderer() {
    Clear();
    for (auto& [size, font] : m_fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (m_ttfStarted) TTF_Quit();
}

void TextRenderer::Clear() {
    for (auto& [key, entry] : m_cache) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    m_cache.clear();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
    if (!m_ttfStarted) return nullptr;
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(m_fontFile.c_str(), pixelSize);
    if (!font && !m_reported && m_log) {
        m_log->Error(m_fontFile + ": cannot open the font (" + TTF_GetError() + ")");
        m_reported = true;
    }
    // A failed open is stored as null too, so that size is not tried again.
    m_fonts[pixelSize] = font;
    return font;
}

const TextRenderer::Entry* TextRenderer::Get(const std::string& text, int pixelSize, platform::Color color,
                                             int wrap) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    const SDL_Color c = ToSdlColor(color);
    // Red lands in the top byte and alpha in the lowest: (255, 128, 0, 255) becomes 0xFF8000FF.
    // Alpha belongs in the key because it is set only once, when the texture is made.
    const std::uint32_t packed = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                                 (std::uint32_t{c.b} << 8) | std::uint32_t{c.a};
    Key key{text, pixelSize, packed, std::max(0, wrap)};
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        TTF_Font* font = Font(pixelSize);
        if (!font) return nullptr;
        const SDL_Color opaque{c.r, c.g, c.b, 255};
        SDL_Surface* surface =
            wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(wrap))
                     : TTF_RenderUTF8_Blended(font, text.c_str(), opaque);
        if (!surface) return nullptr;
        Entry entry;
        entry.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(entry.texture, c.a);
        it = m_cache.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = m_frame;
    return &it->second;
}

void TextRenderer::Draw(const std::string& text, platform::Vec2 topLeft, int pixelSize,
                        platform::Color color) {
    if (const Entry* e = Get(text, pixelSize, color, 0)) {
        const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(e->width),
                            static_cast<float>(e->height)};
        SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
    }
}

void TextRenderer::Draw(const std::string& text, const platform::Rect& rect, int pixelSize,
                        platform::Color color, platform::Vec2 align) {
    const platform::Vec2 size = rect.Size();
    // A width below one pixel truncates to 0, which means no wrapping.
    if (const Entry* e = Get(text, pixelSize, color, static_cast<int>(size.x))) {
        // The free space is multiplied by align and may be negative: text 30 high, centred in a
        // rectangle 20 high at y 10, starts at 10 + (20 - 30) * 0.5 = 5.
        const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
        // Whole pixels keep glyphs sharp.
        const SDL_FRect dst{std::round(rect.min.x + (size.x - w) * align.x),
                            std::round(rect.min.y + (size.y - h) * align.y), w, h};
        SDL_RenderCopyF(m_renderer, e->texture, nullptr, &dst);
    }
}

// Two calls with no drawing between them empty the cache, since no entry carries the new frame
// number.
void TextRenderer::EndFrame() {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->second.lastFrame != m_frame) {
            SDL_DestroyTexture(it->second.texture);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    ++m_frame;
}

}  // namespace dartblade
