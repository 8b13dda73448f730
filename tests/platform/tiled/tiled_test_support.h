#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/tiled/load_map.h"
#include "support/temp_folder.h"

namespace tiled_test {

using platform::testing::TempFolder;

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
