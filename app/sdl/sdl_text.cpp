#include "sdl/sdl_text.h"

#include <algorithm>

#include "platform/log/log.h"
#include "sdl/sdl_geometry.h"

namespace dartblade {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontFile, platform::Log* log)
    : m_renderer(renderer), m_fontFile(std::move(fontFile)), m_log(log) {
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted && m_log) m_log->Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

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
    m_fonts[pixelSize] = font;
    return font;
}

void TextRenderer::Draw(const std::string& text, platform::Vec2 topLeft, int pixelSize,
                        platform::Color color) {
    if (text.empty()) return;
    pixelSize = std::clamp(pixelSize, 4, 512);
    const SDL_Color c = ToSdlColor(color);
    const std::uint32_t packed = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                                 (std::uint32_t{c.b} << 8) | std::uint32_t{c.a};
    Key key{text, pixelSize, packed};
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        TTF_Font* font = Font(pixelSize);
        if (!font) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!surface) return;
        Entry entry;
        entry.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(entry.texture, c.a);
        it = m_cache.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = m_frame;
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(it->second.width),
                        static_cast<float>(it->second.height)};
    SDL_RenderCopyF(m_renderer, it->second.texture, nullptr, &dst);
}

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
