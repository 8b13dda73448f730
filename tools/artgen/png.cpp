/*
 * Encodes a Canvas as a PNG in memory through stb_image_write and then writes the bytes to disk in
 * one go, turning failures into exceptions that name the path.
 */
#include "artgen/png.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <fstream>
#include <vector>

namespace artgen {

namespace {

// Appends rather than assigns, so output that arrives in several pieces still ends up whole and in
// order.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    const char* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Canvas& image) {
    if (image.Width() == 0 || image.Height() == 0)
        throw std::runtime_error(path.string() + ": refusing to write an empty image");
    std::vector<char> encoded;
    const int ok = stbi_write_png_to_func(AppendBytes, &encoded, image.Width(), image.Height(), 4,
                                          image.Bytes().data(), image.Width() * 4);
    if (ok == 0) throw std::runtime_error(path.string() + ": PNG encoding failed");
    // Opening truncates an existing file, so it waits until encoding has succeeded.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    // One test covers both steps: a failed open leaves the stream in a failed state, and the write
    // keeps it so.
    if (!file) throw std::runtime_error(path.string() + ": cannot write file");
}

}  // namespace artgen
