// Checks the committed content/art, content/audio and the ground tileset the way the game will
// read them, so a regenerated or hand-replaced file that breaks the format fails here first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// An unset variable gives an empty path, which `SetUp` turns into a skip.
fs::path ContentDir() {
    const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
    return dir == nullptr ? fs::path() : fs::path(dir);
}

// Reads raw bytes without skipping whitespace. A file that cannot be opened gives an empty vector,
// so callers detect it by size.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller must make sure that `at + 3` is inside the buffer. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
    // Only the top byte needs the cast: shifted by 24, a value of 128 or more would not fit a
    // signed int.
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

std::uint32_t Little32(const std::vector<unsigned char>& b, std::size_t at) {
    // Lowest byte first, as RIFF files store numbers: the bytes 0, 1, 0, 0 give 256.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Width and height from a PNG's IHDR chunk; {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const auto b = ReadBytes(path);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first because the other conditions read into the buffer. The 24 bytes are
    // the 8-byte signature, a 4-byte chunk length, "IHDR", and 4 bytes each for width and height.
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {0, 0};
    return {static_cast<int>(BigEndian32(b, 16)), static_cast<int>(BigEndian32(b, 20))};
}

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = ContentDir();
        // Skipping in `SetUp` keeps the test body from running. A content folder without `art`
        // skips as well.
        if (m_dir.empty() || !fs::exists(m_dir / "art")) GTEST_SKIP() << "DARTBLADE_CONTENT_DIR not set";
    }
    fs::path m_dir;
};

TEST_F(Content, AtlasesPointAtTheirImagesAndStayInsideThem) {
    // Shared by all atlases, so a frame name may occur only once in the whole folder.
    std::set<std::string> names;
    int atlases = 0;
    for (const auto& entry : fs::directory_iterator(m_dir / "art")) {
        if (entry.path().extension() != ".json") continue;
        ++atlases;
        const std::string where = entry.path().filename().string();
        Json atlas;
        ASSERT_NO_THROW(atlas = Json::parse(std::ifstream(entry.path()))) << where;
        ASSERT_TRUE(atlas["image"].is_string()) << where;
        // The image name is relative to the folder of the JSON file, not to the working directory.
        const fs::path image = entry.path().parent_path() / atlas["image"].get<std::string>();
        const auto [w, h] = PngSize(image);
        // `PngSize` gives zero for a missing, truncated or foreign file, so this one check covers
        // all three and stops before the bounds are tested against zero.
        ASSERT_GT(w, 0) << where << ": " << image << " is missing or not a PNG";
        EXPECT_GT(atlas["pixelsPerUnit"].get<double>(), 0.0) << where;
        ASSERT_TRUE(atlas["frames"].is_object()) << where;
        for (const auto& [name, f] : atlas["frames"].items()) {
            EXPECT_TRUE(names.insert(name).second) << where << ": frame " << name << " also in another atlas";
            const int x = f["x"], y = f["y"], fw = f["w"], fh = f["h"];
            // Right and bottom edges are exclusive: in an image 256 wide, a frame at x 224 may be
            // at most 32 wide.
            EXPECT_TRUE(x >= 0 && y >= 0 && fw > 0 && fh > 0 && x + fw <= w && y + fh <= h)
                << where << ": frame " << name << " leaves the " << w << "x" << h << " image";
            ASSERT_EQ(f["pivot"].size(), 2u) << where << ": " << name;
            for (const Json& p : f["pivot"]) {
                EXPECT_GE(p.get<double>(), 0.0) << where << ": " << name;
                EXPECT_LE(p.get<double>(), 1.0) << where << ": " << name;
            }
        }
    }
    // Keeps a folder with few or no atlases from passing just because the loop had little to
    // check.
    EXPECT_GE(atlases, 7);
}

TEST_F(Content, GroundTilesetMatchesItsImage) {
    const fs::path tsj = m_dir / "resources" / "tilesets" / "ground.tsj";
    Json set;
    ASSERT_NO_THROW(set = Json::parse(std::ifstream(tsj))) << tsj;
    EXPECT_EQ(set["type"], "tileset");
    // Resolved from the tileset's own folder, so a path like "../../art/tiles.png" leads back to
    // the `art` folder of the content.
    const fs::path image = tsj.parent_path() / set["image"].get<std::string>();
    const auto [w, h] = PngSize(image);
    ASSERT_GT(w, 0) << image;
    EXPECT_EQ(set["imagewidth"], w);
    EXPECT_EQ(set["imageheight"], h);
    const int tw = set["tilewidth"], th = set["tileheight"];
    EXPECT_EQ(set["columns"], w / tw);
    // Whole tiles only, by integer division: a 256 by 160 image with 32 px tiles has 8 columns and
    // 8 * 5 = 40 tiles.
    EXPECT_EQ(set["tilecount"], (w / tw) * (h / th));
    for (const Json& tile : set["tiles"]) {
        // Ids count from 0, so the highest one allowed is the tile count less one.
        EXPECT_LT(tile["id"].get<int>(), set["tilecount"].get<int>());
        if (!tile.contains("objectgroup")) continue;
        for (const Json& o : tile["objectgroup"]["objects"]) {
            // Rectangular shapes have no point list; those that do need three points to enclose an
            // area.
            if (!o.contains("polygon")) continue;
            EXPECT_GE(o["polygon"].size(), 3u) << "tile " << tile["id"];
        }
    }
}

TEST_F(Content, EveryWaveIsListedAndReadable) {
    const fs::path dir = m_dir / "audio";
    std::ifstream readme(dir / "README.md");
    ASSERT_TRUE(readme) << dir / "README.md";
    std::stringstream text;
    text << readme.rdbuf();
    std::uintmax_t total = 0;
    int waves = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav") continue;
        ++waves;
        const std::string name = entry.path().filename().string();
        // The backticks make the match exact: `hit.wav` is not found inside `big_hit.wav`.
        EXPECT_NE(text.str().find("`" + name + "`"), std::string::npos) << name << " is not in README.md";
        const auto b = ReadBytes(entry.path());
        total += b.size();
        // The header checks below read up to byte 43, so a shorter file has to stop the test here.
        ASSERT_GE(b.size(), 44u) << name;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
        // The 16-bit format tag sits at byte 20, low byte first, and 1 stands for PCM; the bits
        // per sample follow at byte 34.
        EXPECT_EQ(b[20] | (b[21] << 8), 1) << name << ": not PCM";
        EXPECT_EQ(b[34] | (b[35] << 8), 16) << name << ": not 16-bit";
        // Byte 40 holds the length of the sample data. Adding the 44 header bytes must give the
        // file size, so 1000 bytes of samples need a file of 1044; extra chunks before or after
        // the samples would fail.
        EXPECT_EQ(Little32(b, 40) + 44, b.size()) << name << ": data size disagrees with the file";
    }
    EXPECT_GE(waves, 37);
    // The sum covers the wave files only and must stay below 8 MiB, or 8388608 bytes.
    EXPECT_LT(total, 8u * 1024 * 1024) << "the audio budget";
}

}  // namespace
