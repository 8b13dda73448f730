/*
 * Copies the renderer's current output into a surface of the same size and saves that as a PNG.
 */
#include "sdl/screenshot.h"

#include <SDL_image.h>

namespace dartblade {

std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return "cannot take a screenshot: " + std::string(SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return "cannot take a screenshot: " + std::string(SDL_GetError());
    std::string error;
    // Format and pitch must match the surface the pixels land in.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0) {
        error = "cannot read the frame: " + std::string(SDL_GetError());
    } else if (IMG_SavePNG(surface, file.c_str()) != 0) {
        error = "cannot write the screenshot \"" + file + "\": " + IMG_GetError();
    }
    // Reached after success and after either failure above, so the surface is freed in each case.
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace dartblade
