/*
 * Checks how ContentFiles maps content names to files on disk, using a small folder tree that
 * SetUp builds for each test. One test covers the border of the content folder, the other a level
 * file that lies outside it and is served under the name of a level's map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "level_file.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class ContentFilesTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
    platform::testing::TempFolder temp;
    fs::path content = temp.Path() / "content";
    fs::path outside = temp.Path() / "elsewhere";

    void SetUp() override {
        fs::create_directories(content / "templates");
        fs::create_directories(outside);
        std::ofstream(content / "templates" / "Coin.json") << "{}";
        std::ofstream(temp.Path() / "secret.txt") << "not content";
        std::ofstream(outside / "test map.tmj") << "{\"map\": true}";
    }
};

TEST_F(ContentFilesTest, ReadsInsideTheFolderAndNothingOutsideIt) {
    const dartblade::ContentFiles files(content.string(), "", 1);
    EXPECT_EQ(files.Read("templates/Coin.json"), "{}");
    // The first two paths lead to the secret.txt that SetUp writes, so their refusal cannot be put
    // down to a missing file. "templates" exists too, but is a folder.
    for (const char* path :
         {"../secret.txt", "templates/../../secret.txt", "/etc/passwd", "templates\\Coin.json",
          "C:/secret.txt", "", "templates/Missing.json", "templates"}) {
        EXPECT_FALSE(files.Read(path).has_value()) << path;
    }
    EXPECT_TRUE(files.LevelFilePath().empty());
}

TEST_F(ContentFilesTest, ALevelFileFromAnywherePlaysAsTheLevelsMap) {
    const std::string map = (outside / "test map.tmj").string();
    const dartblade::ContentFiles files(content.string(), map, 4);
    // The 4 passed to the constructor picks the name; the file's own name, "test map.tmj", does
    // not appear in it.
    EXPECT_EQ(files.LevelFilePath(), "resources/LevelMap/Final Level/Level Map 4.tmj");
    EXPECT_EQ(files.Read(files.LevelFilePath()), "{\"map\": true}");
    const std::vector<std::string> listed = files.List();
    EXPECT_NE(std::find(listed.begin(), listed.end(), files.LevelFilePath()), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "templates/Coin.json"), listed.end());

    // Errors found in the stand-in name the file the designer gave; others keep their names.
    std::vector<platform::ContentError> errors = {
        {"game/resources/LevelMap/Final Level/Level Map 4.tmj", "layer \"Objects\" object 3", "bad"},
        {"game/templates/Coin.json", "/tag", "bad"}};
    // "game" is the folder name in front of the content path in each error: "game/" plus
    // LevelFilePath() is errors[0].file, which is why that one is renamed.
    files.NameLevelFile(errors, "game");
    EXPECT_EQ(errors[0].file, map);
    EXPECT_EQ(errors[1].file, "game/templates/Coin.json");
}

}  // namespace
