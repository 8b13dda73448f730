/*
 * Turns a path written in a content file into a normalised path below the content root, working on
 * the text alone without touching the disk. Both public functions end in Resolve, which refuses
 * bad references before it joins and folds the segments.
 */
#include "platform/tiled/content_path.h"

#include <vector>

namespace platform::tiled {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

ContentPathResult Fail(std::string message) {
    return {{}, std::move(message)};
}

// Splits on either separator so a path saved on Windows resolves the same way.
void AppendSegments(std::string_view text, std::vector<std::string_view>& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            // Empty runs are skipped, so "a//b" and "a/b/" both give a and b.
            if (i > start) out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

// From base "maps/caves/", the reference "../tiles/a.json" pops caves and gives
// "maps/tiles/a.json".
ContentPathResult Resolve(std::string_view baseFolder, std::string_view reference) {
    if (reference.empty()) return Fail("the path is empty");
    if (reference.find('\0') != std::string_view::npos) return Fail("the path contains a NUL byte");
    if (IsSeparator(reference.front()))
        return Fail("absolute paths are not allowed; use a path relative to the file");
    if (reference.find(':') != std::string_view::npos)
        return Fail("drive letters and URLs are not allowed; use a path relative to the file");

    std::vector<std::string_view> raw;
    AppendSegments(baseFolder, raw);
    AppendSegments(reference, raw);
    std::vector<std::string_view> kept;
    kept.reserve(raw.size());
    for (std::string_view segment : raw) {
        if (segment == ".") continue;
        if (segment == "..") {
            // Tested at each step, not on the final result: "a/../../b" fails at the second "..",
            // although a name follows it.
            if (kept.empty()) return Fail("the path leaves the content folder");
            kept.pop_back();
            continue;
        }
        kept.push_back(segment);
    }
    if (kept.empty()) return Fail("the path names the content folder itself, not a file");
    ContentPathResult result;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result.path += '/';
        result.path += kept[i];
    }
    return result;
}

}  // namespace

ContentPathResult ResolveContentPath(std::string_view fromFile, std::string_view reference) {
    std::size_t cut = fromFile.size();
    // Stops just after the last separator. A file name without one leaves an empty base, which is
    // the content root.
    while (cut > 0 && !IsSeparator(fromFile[cut - 1]))
        --cut;
    return Resolve(fromFile.substr(0, cut), reference);
}

ContentPathResult NormaliseContentPath(std::string_view path) {
    return Resolve({}, path);
}

}  // namespace platform::tiled
