/*
 * Gathers named images, places them on one sheet and saves that sheet as a PNG with a JSON
 * description of where each frame lies. Add fills the builder's entries, Pack turns them into an
 * AtlasSheet, Alias can then give a packed frame further names, and WriteAtlas saves the result.
 * Add and Alias both refuse a name already in use, because Describe keys its JSON object by name
 * and a repeat would overwrite the earlier frame.
 */
#include "artgen/atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <set>
#include <stdexcept>

#include "artgen/png.h"

namespace artgen {

// The pointer refers into `frames`, so it goes stale once a frame is added; nullptr means no
// match.
const FrameRect* AtlasSheet::Find(std::string_view frame) const {
    for (const FrameRect& f : frames)
        if (f.name == frame) return &f;
    return nullptr;
}

void AtlasSheet::Alias(const std::string& alias, std::string_view existing) {
    const FrameRect* f = Find(existing);
    if (f == nullptr)
        throw std::logic_error("atlas " + name + ": no frame " + std::string(existing) + " to alias");
    if (Find(alias) != nullptr)
        throw std::logic_error("atlas " + name + ": frame " + alias + " already exists");
    // Copied before push_back, which may reallocate `frames` and leave `f` dangling.
    FrameRect copy = *f;
    copy.name = alias;
    frames.push_back(std::move(copy));
}

Canvas AtlasSheet::Crop(std::string_view frame) const {
    const FrameRect* f = Find(frame);
    if (f == nullptr) return {};
    Canvas out(f->w, f->h);
    for (int y = 0; y < f->h; ++y)
        for (int x = 0; x < f->w; ++x)
            out.Set(x, y, sheet.At(f->x + x, f->y + y));
    return out;
}

nlohmann::ordered_json AtlasSheet::Describe() const {
    nlohmann::ordered_json out;
    out["image"] = name + ".png";
    out["pixelsPerUnit"] = pixelsPerUnit;
    // Made an object up front so an atlas without frames gives {} and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    // Rounded so a pivot of 1/3 reads 0.3333 rather than a float's full expansion.
    auto tidy = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
    for (const FrameRect& f : frames) {
        list[f.name] = {
            {"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}, {"pivot", {tidy(f.pivotX), tidy(f.pivotY)}}};
    }
    out["frames"] = std::move(list);
    return out;
}

void AtlasBuilder::Add(std::string name, Canvas image, float pivotX, float pivotY) {
    for (const Entry& e : m_entries)
        if (e.name == name) throw std::logic_error("atlas " + m_name + ": frame " + name + " added twice");
    m_entries.push_back({std::move(name), std::move(image), pivotX, pivotY});
}

AtlasSheet AtlasBuilder::Pack(int padding) const {
    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices and leaves m_entries alone. Stability keeps frames of equal height in the
    // order added, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_entries[a].image.Height() > m_entries[b].image.Height();
    });

    long area = 0;
    int widest = 1;
    for (const Entry& e : m_entries) {
        area += static_cast<long>(e.image.Width() + padding * 2) * (e.image.Height() + padding * 2);
        widest = std::max(widest, e.image.Width() + padding * 2);
    }
    // A power of two when the frames allow; a single wide frame (a background) sets the width itself.
    int width = 64;
    // The area only picks a starting width; the height grows to whatever the shelves need. Four
    // 640 x 360 frames with padding 2 cover 4 * 644 * 364 = 937664 pixels, so the width stops at
    // 1024.
    while (static_cast<long>(width) * width < area)
        width *= 2;
    // Rounds the widest padded frame up to a multiple of 4, e.g. 1026 to 1028.
    width = std::max(width, (widest + 3) / 4 * 4);

    struct Place {
        int x;
        int y;
    };
    std::vector<Place> places(m_entries.size());
    int penX = 0;
    int shelfY = 0;
    int shelfH = 0;
    for (std::size_t i : order) {
        const int w = m_entries[i].image.Width() + padding * 2;
        const int h = m_entries[i].image.Height() + padding * 2;
        // `width` is at least the widest padded frame, so a frame at penX 0 fits and no shelf is
        // left empty.
        if (penX + w > width) {
            shelfY += shelfH;
            penX = 0;
            shelfH = 0;
        }
        // Indexed by entry, not by sorted position, so the loop below can emit frames in the order
        // they were added.
        places[i] = {penX + padding, shelfY + padding};
        penX += w;
        shelfH = std::max(shelfH, h);
    }
    const int height = (shelfY + shelfH + 3) / 4 * 4;

    AtlasSheet out;
    out.name = m_name;
    // With no entries the height comes out as 0; the minimum makes that sheet 64 x 4.
    out.sheet = Canvas(width, std::max(height, 4));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        out.sheet.Copy(e.image, places[i].x, places[i].y);
        out.frames.push_back(
            {e.name, places[i].x, places[i].y, e.image.Width(), e.image.Height(), e.pivotX, e.pivotY});
    }
    return out;
}

std::string AtlasSheet::ToJson() const {
    // One frame per line: diffs stay readable when a frame moves and the file stays small.
    const nlohmann::ordered_json all = Describe();
    std::string out = "{\n";
    out += "  \"image\": " + all["image"].dump() + ",\n";
    out += "  \"pixelsPerUnit\": " + all["pixelsPerUnit"].dump() + ",\n";
    out += "  \"frames\": {";
    bool first = true;
    for (const auto& [name, frame] : all["frames"].items()) {
        out += first ? "\n" : ",\n";
        // Wrapping the name in a JSON value lets dump() add the quotes and escape special
        // characters.
        out += "    " + nlohmann::ordered_json(name).dump() + ": " + frame.dump();
        first = false;
    }
    out += "\n  }\n}\n";
    return out;
}

void WriteAtlas(const std::filesystem::path& dir, const AtlasSheet& atlas) {
    WritePng(dir / (atlas.name + ".png"), atlas.sheet);
    const std::filesystem::path jsonPath = dir / (atlas.name + ".json");
    std::ofstream file(jsonPath, std::ios::trunc);
    file << atlas.ToJson();
    if (!file) throw std::runtime_error(jsonPath.string() + ": cannot write file");
}

}  // namespace artgen
