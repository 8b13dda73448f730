// The shipped content folder through the level checker, set up the way the game sets itself up:
// every scene, template and level map loads and builds with no error and no warning, and every
// class they name is one the game registers, the interface's widgets included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/engine_setup.h"
#include "platform/core/engine.h"
#include "platform/data/check.h"

namespace {

std::string ContentDir() {
    const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
    return dir && *dir ? dir : "";
}

// Scenes and templates are JSON with // comments; the checker reads them the same way.
nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, true, true);
}

// Every "type" of every component, anywhere in the object tree.
void CollectClasses(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (const auto components = node.find("components");
            components != node.end() && components->is_array())
            for (const nlohmann::json& c : *components)
                if (c.contains("type") && c["type"].is_string()) out.insert(c["type"].get<std::string>());
        for (const auto& [key, value] : node.items())
            CollectClasses(value, out);
    } else if (node.is_array()) {
        for (const nlohmann::json& value : node)
            CollectClasses(value, out);
    }
}

TEST(ShippedContent, EverySceneTemplateAndMapPassesTheCheckerWithNoErrorOrWarning) {
    const std::string content = ContentDir();
    ASSERT_FALSE(content.empty()) << "the test runs with DARTBLADE_CONTENT_DIR set to the content folder";
    const platform::ContentCheck check = platform::CheckContent(content, [&](platform::Engine& engine) {
        RegisterAllTypes(engine.Types());
        InstallContentLibraries(engine, content);
    });
    EXPECT_TRUE(check.errors.empty()) << platform::FormatErrors(check.errors);
    for (const std::string& line : check.logged)
        ADD_FAILURE() << line;

    int maps = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content + "/resources"))
        maps += entry.path().extension() == ".tmj" ? 1 : 0;
    EXPECT_EQ(check.levelMaps, maps) << "every level map is checked";
    EXPECT_GE(check.levelMaps, 2);
    EXPECT_GE(check.scenes, 1);
}

TEST(ShippedContent, TheGameRegistersEveryClassItsScenesAndTemplatesName) {
    const std::string content = ContentDir();
    ASSERT_FALSE(content.empty());
    std::set<std::string> named;
    for (const char* folder : {"/scenes", "/templates"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content + folder))
            if (entry.path().extension() == ".json") CollectClasses(ReadContentJson(entry.path()), named);
    // The interface's widgets were once unknown to the checker: they must be among them.
    for (const char* widget : {"RectTransform", "Canvas", "Image", "Button", "Text"})
        EXPECT_EQ(named.count(widget), 1u) << widget << " is not used by the content any more";

    platform::Engine engine;
    RegisterAllTypes(engine.Types());
    for (const std::string& name : named)
        EXPECT_NE(engine.Types().Find(name), nullptr)
            << "\"" << name << "\" is named by the content but not registered";
    EXPECT_GT(named.size(), 50u);
}

}  // namespace
