/*
 * Reads atlas descriptions into shared, read-only sprites and finds them by frame name. Loading a
 * folder calls the file loader for each atlas, which passes the text on to `LoadAtlasText`, where
 * the content is checked. A fault in the atlas's own fields rejects the whole atlas, while a fault
 * in a frame skips just that frame. Problems go through `Report`, which keeps them for later as
 * well as logging them. The resolver functions at the end reach the library through the engine's
 * services.
 */
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/text/error_text.h"
#include "platform/text/fast_json.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The image must sit in the art folder next to its JSON: a name that could reach anywhere else
// (absolute, drive letter, "..", a backslash path, NUL) is refused.
bool IsPlainImageName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    if (name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks the name part by part between slashes. The `<=` allows one more turn after a trailing
    // slash, so "art/" yields an empty last part and is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A number written as 48.0 counts as whole, 48.5 does not.
bool IsInt(const Json& j) {
    return j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
}

}  // namespace

std::string AtlasError::Text() const {
    return text::ErrorLine(file, where, message);
}

void SpriteLibrary::Report(AtlasError error, Log* log) {
    // Logged before the error is moved into the list; without a log it is still recorded.
    if (log) log->Error(error.Text());
    m_errors.push_back(std::move(error));
}

int SpriteLibrary::LoadFolder(const std::filesystem::path& artFolder, Log* log) {
    // `m_errors` grows over the library's lifetime, so the result is a difference: 2 errors before
    // and 5 after means 3 problems in this folder.
    const std::size_t before = m_errors.size();
    std::error_code ec;
    // The `error_code` form returns false instead of throwing when the path cannot be examined, so
    // that case is reported here too.
    if (!std::filesystem::is_directory(artFolder, ec)) {
        Report({artFolder.string(), "", "the art folder does not exist"}, log);
        return 1;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(artFolder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting makes it repeatable which atlas wins
    // when two use the same frame name.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        LoadAtlasFile(f, log);
    return static_cast<int>(m_errors.size() - before);
}

bool SpriteLibrary::LoadAtlasFile(const std::filesystem::path& jsonFile, Log* log) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) {
        Report({jsonFile.string(), "", "cannot be read"}, log);
        return false;
    }
    // One read of the whole file rather than a copy through a string stream.
    std::string text;
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(jsonFile, ec); !ec) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Trims the buffer to what was really read, in case the file yields fewer bytes than its
        // stated size.
        text.resize(static_cast<std::size_t>(in.gcount()));
    } else {
        // When the size is not available, the stream is read to its end instead.
        std::ostringstream all;
        all << in.rdbuf();
        text = std::move(all).str();
    }
    return LoadAtlasText(text, jsonFile, log);
}

bool SpriteLibrary::LoadAtlasText(std::string_view text, const std::filesystem::path& jsonFile, Log* log) {
    const std::string file = jsonFile.string();
    Json root;
    // The general parser runs only if the fast one gives up. With exceptions turned off, it marks
    // bad input as discarded, which the next test picks up.
    if (!text::FastParseJson(text, root, false)) root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        Report({file, "", "is not valid JSON"}, log);
        return false;
    }
    if (!root.is_object()) {
        Report({file, "", "must be a JSON object with \"image\", \"pixelsPerUnit\" and \"frames\""}, log);
        return false;
    }
    const auto image = root.find("image");
    if (image == root.end() || !image->is_string() || !IsPlainImageName(image->get<std::string>())) {
        Report({file, "/image",
                "must be the name of a PNG file in the same folder (no \"..\" or absolute paths)"},
               log);
        return false;
    }
    float ppu = 100.0f;
    if (const auto p = root.find("pixelsPerUnit"); p != root.end()) {
        // Written as "not above 0" so that a NaN fails as well. `Sprite::WorldSize` divides by
        // this value.
        if (!p->is_number() || !(p->get<double>() > 0.0) || !std::isfinite(p->get<double>())) {
            Report({file, "/pixelsPerUnit", "must be a number above 0"}, log);
            return false;
        }
        ppu = p->get<float>();
    }
    const auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_object()) {
        Report({file, "/frames", "must be an object of frames by name"}, log);
        return false;
    }

    SpriteAtlas atlas;
    atlas.name = jsonFile.stem().string();
    atlas.jsonFile = file;
    atlas.imageFile = (jsonFile.parent_path() / image->get<std::string>()).string();
    atlas.pixelsPerUnit = ppu;
    // The index this atlas will have once it is appended at the end. Nothing may be added to
    // `m_atlases` in between, or the sprites would point to the wrong page.
    const int page = static_cast<int>(m_atlases.size());

    for (const auto& [name, frame] : frames->items()) {
        // Spelled out only for an error: an atlas has hundreds of frames.
        const auto where = [&name = name] { return "/frames/" + name; };
        if (!frame.is_object()) {
            Report({file, where(), "must be an object with x, y, w, h"}, log);
            continue;
        }
        Sprite s;
        s.name = name;
        s.atlas = atlas.name;
        s.page = page;
        s.imageFile = atlas.imageFile;
        s.pixelsPerUnit = ppu;
        bool ok = true;
        // clang before 16 cannot capture a structured binding; an init-capture names it instead.
        auto readInt = [&, &frame = frame](const char* key, int& out, int minimum) {
            const auto v = frame.find(key);
            // The range is checked on the double, before the cast to int, so a huge number cannot
            // overflow. The upper limit is 1048576, and `out` keeps its old value on failure.
            if (v == frame.end() || !IsInt(*v) || v->get<double>() < minimum || v->get<double>() > 1 << 20) {
                Report({file, where() + "/" + key,
                        std::string("must be a whole number of pixels") +
                            (minimum > 0 ? " above 0" : ", 0 or more")},
                       log);
                ok = false;
                return;
            }
            out = static_cast<int>(v->get<double>());
        };
        // A bad value does not stop the checks: a frame with a wrong "x" and a wrong "h" reports
        // both in one load. Positions may be 0, but sizes start at 1, so no frame is empty.
        readInt("x", s.x, 0);
        readInt("y", s.y, 0);
        readInt("w", s.width, 1);
        readInt("h", s.height, 1);
        if (const auto pv = frame.find("pivot"); pv != frame.end()) {
            if (!pv->is_array() || pv->size() != 2 || !(*pv)[0].is_number() || !(*pv)[1].is_number() ||
                !std::isfinite((*pv)[0].get<double>()) || !std::isfinite((*pv)[1].get<double>())) {
                Report({file, where() + "/pivot", "must be [x, y] with (0, 0) the frame's bottom-left"}, log);
                ok = false;
            } else {
                s.pivot = {(*pv)[0].get<float>(), (*pv)[1].get<float>()};
            }
        }
        // Skipped only after the pivot has been checked too.
        if (!ok) continue;
        // Covers sprites from earlier atlases and those made with `Add`. Loading the same atlas
        // twice therefore reports its frames as already used and keeps the first sprites.
        if (const auto it = m_sprites.find(name); it != m_sprites.end()) {
            Report({file, where(),
                    "the frame name is already used by atlas \"" + it->second->atlas + "\"; kept that one"},
                   log);
            continue;
        }
        // Only accepted frames are listed, so `frames` may hold fewer names than the JSON.
        atlas.frames.push_back(name);
        m_sprites.emplace(name, SpriteRef(std::make_shared<const Sprite>(std::move(s))));
    }
    // Appended even when no frame was accepted; the return value then tells the caller that
    // nothing was usable.
    m_atlases.push_back(std::move(atlas));
    return !m_atlases.back().frames.empty();
}

SpriteRef SpriteLibrary::Add(Sprite sprite) {
    // Copied first, because the sprite is moved away on the next line.
    std::string name = sprite.name;
    SpriteRef ref(std::make_shared<const Sprite>(std::move(sprite)));
    // Swaps only the library's handle: a `SpriteRef` handed out earlier goes on showing the old
    // sprite. `m_atlases` is not touched, so `page` stays as the caller set it.
    m_sprites.insert_or_assign(std::move(name), ref);
    return ref;
}

// The transparent hash lets the lookup take a `string_view` without building a string.
SpriteRef SpriteLibrary::Find(std::string_view name) const {
    const auto it = m_sprites.find(name);
    return it == m_sprites.end() ? SpriteRef{} : it->second;
}

SpriteRef ResolveSprite(const Engine& engine, std::string_view name) {
    const SpriteLibrary* library = engine.Service<SpriteLibrary>();
    return library ? library->Find(name) : SpriteRef{};
}

std::function<bool(std::string_view, void*)> SpriteResolver(const Engine& engine) {
    // The resolver keeps this pointer and looks the library up on each call, so a library
    // registered later is still found.
    const Engine* e = &engine;
    return [e](std::string_view name, void* field) {
        // `field` must point to a `SpriteRef`, as the cast cannot check it. It is written only
        // when a sprite is found, so a failed lookup leaves the old value in place.
        SpriteRef sprite = ResolveSprite(*e, name);
        if (!sprite) return false;
        *static_cast<SpriteRef*>(field) = std::move(sprite);
        return true;
    };
}

}  // namespace platform
