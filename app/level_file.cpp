#include "level_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "game/level_manager.h"
#include "platform/data/resources.h"

namespace dartblade {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWhole(const fs::path& file) {
    // A level reads dozens of small files: one stat (file_size refuses anything but a regular
    // file), one open and one read each.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    // A file cut short since the stat reads as what it holds now.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Loaders only ever ask for normalised relative paths; anything else is refused here as well, so
// a fault upstream still cannot read outside the folder.
bool StaysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        return false;
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

ContentFiles::ContentFiles(std::string contentFolder, std::string levelFile, int level)
    : m_folder(std::move(contentFolder)), m_levelFile(std::move(levelFile)) {
    if (!m_levelFile.empty()) m_levelPath = "resources/" + LevelManager::LevelMapName(level) + ".tmj";
}

std::optional<std::string> ContentFiles::Read(const std::string& contentPath) const {
    if (!m_levelPath.empty() && contentPath == m_levelPath) return ReadWhole(m_levelFile);
    if (!StaysInside(contentPath)) return std::nullopt;
    return ReadWhole(fs::path(m_folder) / fs::path(contentPath));
}

std::vector<std::string> ContentFiles::List() const {
    std::vector<std::string> out;
    const fs::path root(m_folder);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (!m_levelPath.empty() && std::find(out.begin(), out.end(), m_levelPath) == out.end())
        out.push_back(m_levelPath);
    std::sort(out.begin(), out.end());
    return out;
}

void ContentFiles::NameLevelFile(std::vector<platform::ContentError>& errors,
                                 const std::string& rootName) const {
    if (m_levelPath.empty()) return;
    const std::string standIn = rootName + "/" + m_levelPath;
    for (platform::ContentError& e : errors) {
        if (e.file == standIn) e.file = m_levelFile;
    }
}

std::unique_ptr<platform::Resources> MakeResources(platform::Engine& engine, const std::string& contentFolder,
                                                   std::shared_ptr<const ContentFiles> files) {
    return std::make_unique<platform::Resources>(
        engine, contentFolder, [files](const std::string& path) { return files->Read(path); },
        [files] { return files->List(); });
}

}  // namespace dartblade
