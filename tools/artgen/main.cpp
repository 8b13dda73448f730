/*
 * Reads two paths from the command line, builds the whole art set once in memory, writes it under
 * the content directory and, when asked, renders that same set into preview pictures. The
 * arguments are all checked before any drawing starts, so a bad command line leaves no
 * half-written output. The exit code is 0 for success or help, 2 for a bad command line and 1 when
 * building or writing throws.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "artgen/generate.h"
#include "artgen/png.h"

namespace {

void Usage(std::FILE* out) {
    std::fputs(
        "usage: artgen --content DIR [--preview FILE.png]\n"
        "  Draws the placeholder sprite atlases into DIR/art/ and the Tiled tileset into\n"
        "  DIR/resources/tilesets/ground.tsj. --preview also writes a mock level and every atlas\n"
        "  into one PNG for checking by eye.\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        // The i + 1 < argc test keeps argv[++i] in range; an option given last, without its value,
        // falls through to the unexpected-argument exit. A repeated option replaces the earlier
        // value.
        if ((arg == "--content" || arg == "--preview") && i + 1 < argc) {
            (arg == "--content" ? content : preview) = argv[++i];
            continue;
        }
        std::fprintf(stderr, "artgen: unexpected argument '%s'\n", argv[i]);
        Usage(stderr);
        return 2;
    }
    if (content.empty()) {
        std::fputs("artgen: --content DIR is required\n", stderr);
        Usage(stderr);
        return 2;
    }
    try {
        const artgen::ArtSet art = artgen::BuildAllArt();
        for (const auto& path : artgen::WriteArt(art, content))
            std::printf("wrote %s\n", path.string().c_str());
        if (!preview.empty()) {
            if (preview.has_parent_path()) std::filesystem::create_directories(preview.parent_path());
            const artgen::Preview pictures = artgen::RenderPreview(art);
            artgen::WritePng(preview, pictures.both);
            std::printf("wrote %s\n", preview.string().c_str());
            // The parts on their own, for viewers that shrink a tall image past reading.
            for (const auto& [suffix, image] :
                 {std::pair{"_scene", &pictures.scene}, std::pair{"_sheets", &pictures.sheets}}) {
                std::filesystem::path part = preview;
                // Only the file name changes, so shots/all.png also yields shots/all_scene.png and
                // shots/all_sheets.png in the same directory.
                part.replace_filename(preview.stem().string() + suffix + preview.extension().string());
                artgen::WritePng(part, *image);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
