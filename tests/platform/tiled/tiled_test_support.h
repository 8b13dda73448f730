#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/tiled/load_map.h"

namespace tiled_test {

/// A fresh folder under the test temp dir, removed with everything in it.
class TempFolder final {
public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "dartblade-tiled-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }
    /// Writes `text` at `relative`, creating folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::string m_path;
};

/// Companion files served from memory, by content path.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    /// Every path the loader asked for, in order.
    mutable std::vector<std::string> requested;

    [[nodiscard]] platform::tiled::ContentFiles Content() const {
        platform::tiled::ContentFiles out;
        out.read = [this](const std::string& path) -> std::optional<std::string> {
            requested.push_back(path);
            const auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        return out;
    }
};

/// Loads `text` as "content/levels/test.tmj", failing the test with every error when it does not load.
inline platform::tiled::TiledMap LoadOk(const std::string& text, const MemoryFiles& files = {}) {
    platform::tiled::LoadResult result = platform::tiled::LoadMap(text, "levels/test.tmj", files.Content());
    EXPECT_TRUE(result.Ok()) << result.ErrorText();
    return result.Ok() ? std::move(*result.map) : platform::tiled::TiledMap{};
}

}  // namespace tiled_test
