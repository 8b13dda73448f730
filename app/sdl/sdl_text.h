#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/math/vec.h"

namespace platform {
class Log;
}

namespace dartblade {

/// Screen-space text through SDL_ttf. Each distinct (text, size, colour) is rendered to a texture
/// once and kept while it is drawn every frame, so a steady overlay costs one copy per label.
class TextRenderer final {
public:
    /// `fontFile`: a TrueType font. A font that cannot be opened is reported once; text then
    /// draws nothing.
    TextRenderer(SDL_Renderer* renderer, std::string fontFile, platform::Log* log);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Draws `text` with its top-left corner at `topLeft` (screen pixels), `pixelSize` high.
    void Draw(const std::string& text, platform::Vec2 topLeft, int pixelSize, platform::Color color);
    /// Draws `text` inside `rect` (screen pixels), wrapped to its width, placed by `align`: (0, 0)
    /// top-left, (0.5, 0.5) centred, (1, 1) bottom-right. Text larger than the rectangle overflows
    /// it from the same anchor.
    void Draw(const std::string& text, const platform::Rect& rect, int pixelSize, platform::Color color,
              platform::Vec2 align);
    /// Call once per frame after drawing: textures not drawn this frame are released.
    void EndFrame();
    void Clear();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    // Text, size, colour, wrap width (0: none).
    using Key = std::tuple<std::string, int, std::uint32_t, int>;
    TTF_Font* Font(int pixelSize);
    const Entry* Get(const std::string& text, int pixelSize, platform::Color color, int wrap);

    SDL_Renderer* m_renderer;
    std::string m_fontFile;
    platform::Log* m_log;
    bool m_ttfStarted = false;
    bool m_reported = false;
    std::map<int, TTF_Font*> m_fonts;
    std::map<Key, Entry> m_cache;
    std::uint64_t m_frame = 1;
};

}  // namespace dartblade
