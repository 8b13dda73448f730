#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "artgen/canvas.h"

namespace artgen {

/// A frame as the game sees it: a rectangle of the sheet in pixels (y down from the top) and a
/// pivot normalised to the frame, (0, 0) = bottom-left, (0.5, 0) = bottom centre.
struct FrameRect {
    std::string name;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

/// One atlas ready to write: its sheet and the frames inside it.
struct AtlasSheet {
    std::string name;  // file stem: <name>.png and <name>.json
    int pixelsPerUnit = 32;
    Canvas sheet;
    std::vector<FrameRect> frames;

    [[nodiscard]] const FrameRect* Find(std::string_view frame) const;
    /// Adds a second name for an existing frame (same rectangle and pivot). Throws
    /// std::logic_error when `existing` is unknown or `alias` is taken.
    void Alias(const std::string& alias, std::string_view existing);
    /// Copy of one frame's pixels; an empty canvas for an unknown name.
    [[nodiscard]] Canvas Crop(std::string_view frame) const;
    /// The JSON description in the order frames were added.
    [[nodiscard]] nlohmann::ordered_json Describe() const;
    /// Describe() as the text written to <name>.json.
    [[nodiscard]] std::string ToJson() const;
};

/// Collects separately drawn frames and packs them into one sheet.
class AtlasBuilder final {
public:
    explicit AtlasBuilder(std::string name) : m_name(std::move(name)) {}

    /// Adds a frame; names must be unique (a repeat throws std::logic_error).
    void Add(std::string name, Canvas image, float pivotX, float pivotY);
    /// Shelf-packs the frames, tallest first, with `padding` transparent pixels around each so
    /// filtered sampling never bleeds a neighbour in.
    [[nodiscard]] AtlasSheet Pack(int padding = 2) const;

private:
    struct Entry {
        std::string name;
        Canvas image;
        float pivotX;
        float pivotY;
    };
    std::string m_name;
    std::vector<Entry> m_entries;
};

/// Writes <dir>/<name>.png and <dir>/<name>.json; throws std::runtime_error naming the file on failure.
void WriteAtlas(const std::filesystem::path& dir, const AtlasSheet& atlas);

}  // namespace artgen
