/*
 * Builds the complete art set once for the suite and checks it as data: which frames exist, where
 * they lie in their sheets, and what their pixels look like. Most pixel checks crop a frame by
 * name and reduce it to the bounds of its opaque pixels, then compare those bounds with the pivot
 * or the collider. The tests only read the shared set; the determinism test builds a second one to
 * compare, and the last test writes the set to a temporary folder and reads the files back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "artgen/generate.h"
#include "support/engine_fixture.h"

namespace artgen {
namespace {

class ArtSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_art = std::make_unique<ArtSet>(BuildAllArt()); }
    static void TearDownTestSuite() { s_art.reset(); }

    static const ArtSet& Art() { return *s_art; }
    // Looks an atlas up by name and throws when there is none, which fails the calling test with
    // the missing name.
    static const AtlasSheet& Atlas(const std::string& name) {
        for (const AtlasSheet& a : Art().atlases)
            if (a.name == name) return a;
        throw std::runtime_error("no atlas " + name);
    }
    // Searches the atlases in order and crops the first match, so it relies on frame names being
    // unique across the whole set. An unknown name gives a default canvas instead of an exception.
    static Canvas Frame(const std::string& name) {
        for (const AtlasSheet& a : Art().atlases)
            if (a.Find(name) != nullptr) return a.Crop(name);
        return {};
    }

private:
    static inline std::unique_ptr<ArtSet> s_art;
};

struct Box {
    // The starting values are an inverted box: the first matching pixel replaces all four. If
    // nothing matches, `maxX` and `maxY` stay -1, which the blank-frame check relies on.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Bounds of the pixels at least `alpha` opaque.
Box Opaque(const Canvas& c, int alpha = 128) {
    // Both ends of the box are inclusive, so a width is `maxX - minX + 1`: columns 20 to 43 are 24
    // pixels wide.
    Box b;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y).a >= alpha) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

TEST_F(ArtSetTest, EveryRequiredFrameExists) {
    // Family prefix, atlas, how many indexed frames it needs (0 = the name itself).
    const std::map<std::string, std::pair<std::string, int>> required = {
        {"hero_idle", {"hero", 2}},
        {"hero_run", {"hero", 6}},
        {"hero_jump_up", {"hero", 1}},
        {"hero_fall", {"hero", 1}},
        {"hero_wall_slide", {"hero", 1}},
        {"hero_dodge", {"hero", 2}},
        {"hero_stagger", {"hero", 2}},
        {"hero_land_hard", {"hero", 2}},
        {"hero_attack1", {"hero", 3}},
        {"hero_attack2", {"hero", 3}},
        {"hero_throw", {"hero", 2}},
        {"hero_hurt", {"hero", 1}},
        {"hero_dead", {"hero", 1}},
        {"hero_sit_down", {"hero", 1}},
        {"bg_sky", {"background", 0}},
        {"bg_hills", {"background", 0}},
        {"checkpoint_down", {"objects", 0}},
        {"checkpoint_up", {"objects", 0}},
        {"deadzone", {"objects", 0}},
        {"finish_flag", {"objects", 0}},
        {"start_point", {"objects", 0}},
        {"coin", {"objects", 4}},
        {"heart", {"objects", 0}},
        {"dart_bundle", {"objects", 0}},
        {"scroll", {"objects", 0}},
        {"key", {"objects", 0}},
        {"spikes", {"objects", 0}},
        {"saw", {"objects", 2}},
        {"dummy_intact", {"objects", 0}},
        {"dummy_hit", {"objects", 0}},
        {"dummy_broken", {"objects", 0}},
        {"crate", {"objects", 0}},
        {"fx_dart", {"fx", 0}},
        {"fx_power_dart", {"fx", 0}},
        {"fx_enemy_bullet", {"fx", 0}},
        {"fx_arrow", {"fx", 0}},
        {"fx_grenade", {"fx", 0}},
        {"fx_explosion", {"fx", 5}},
        {"fx_jump_dust", {"fx", 3}},
        {"fx_land_dust", {"fx", 3}},
        {"fx_hurt_spark", {"fx", 3}},
        {"fx_respawn", {"fx", 4}},
        {"fx_slash", {"fx", 3}},
        {"fx_text_bg", {"fx", 0}},
        {"fx_dart_hit", {"fx", 0}},
        {"enemy_walker_idle", {"enemies", 2}},
        {"enemy_walker_walk", {"enemies", 4}},
        {"enemy_walker_attack", {"enemies", 2}},
        {"enemy_walker_hurt", {"enemies", 1}},
        {"enemy_walker_dead", {"enemies", 1}},
        {"enemy_flyer_fly", {"enemies", 2}},
        {"ui_button_left", {"ui", 0}},
        {"ui_button_right", {"ui", 0}},
        {"ui_button_jump", {"ui", 0}},
        {"ui_button_melee", {"ui", 0}},
        {"ui_button_dart", {"ui", 0}},
        {"ui_button_power_dart", {"ui", 0}},
        {"ui_button_dodge", {"ui", 0}},
        {"ui_heart", {"ui", 0}},
        {"ui_coin", {"ui", 0}},
        {"ui_dart", {"ui", 0}},
        {"ui_panel", {"ui", 0}},
        {"ui_healthbar_frame", {"ui", 0}},
        {"ui_healthbar_fill", {"ui", 0}},
        {"tile_platform", {"tiles", 0}},
        {"tile_spikes", {"tiles", 0}},
        {"tile_slope_up", {"tiles", 0}},
        {"tile_ground_top", {"tiles", 0}},
        {"tile_deco_bush", {"tiles", 0}},
    };
    for (const auto& [family, where] : required) {
        const AtlasSheet& atlas = Atlas(where.first);
        if (where.second == 0) {
            EXPECT_NE(atlas.Find(family), nullptr) << family << " in " << atlas.name;
            continue;
        }
        // The count is a minimum: `hero_run` with 6 needs `hero_run_0` to `hero_run_5`, and
        // further frames go unnoticed. A count of 1 still needs the `_0` suffix, unlike a count of
        // 0.
        for (int i = 0; i < where.second; ++i) {
            const std::string name = family + "_" + std::to_string(i);
            EXPECT_NE(atlas.Find(name), nullptr) << name << " in " << atlas.name;
        }
    }
}

TEST_F(ArtSetTest, EveryFrameIsInsideItsSheetAndShowsSomething) {
    // One set spans all atlases, so the same name in two different sheets fails as well. `Frame`
    // depends on this.
    std::set<std::string> names;
    for (const AtlasSheet& a : Art().atlases) {
        for (const FrameRect& f : a.frames) {
            EXPECT_TRUE(names.insert(f.name).second) << f.name << " is not unique";
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            // The right and bottom edges are exclusive: a frame at x 224 that is 32 wide just fits
            // a sheet 256 wide.
            EXPECT_LE(f.x + f.w, a.sheet.Width()) << f.name;
            EXPECT_LE(f.y + f.h, a.sheet.Height()) << f.name;
            EXPECT_GE(f.pivotX, 0.0f);
            EXPECT_LE(f.pivotX, 1.0f);
            EXPECT_GE(f.pivotY, 0.0f);
            EXPECT_LE(f.pivotY, 1.0f);
            // Fade-out frames may be faint, but never empty.
            EXPECT_GE(Opaque(a.Crop(f.name), 32).maxX, 0) << f.name << " is blank";
        }
    }
}

TEST_F(ArtSetTest, StandingFramesRestOnTheirPivotLine) {
    const std::set<std::string> airborne = {"hero_jump_up_0",     "hero_fall_0",       "hero_double_jump_0",
                                            "hero_double_jump_1", "hero_wall_slide_0", "fx_respawn_0"};
    int checked = 0;
    for (const std::string atlas : {"hero", "enemies", "objects"}) {
        for (const FrameRect& f : Atlas(atlas).frames) {
            // A `pivotY` of 0 puts the pivot on the frame's bottom edge, although pixel rows count
            // downwards. Frames with another pivot, and the named ones drawn off the ground, have
            // no feet to test.
            if (f.pivotY != 0.0f || airborne.count(f.name) != 0) continue;
            const Box b = Opaque(Atlas(atlas).Crop(f.name));
            // Up to two clear rows are allowed under the feet. In a frame 64 high the lowest
            // opaque row must be 61, 62 or 63; row 60 would float 3 px.
            EXPECT_GE(b.maxY, f.h - 3) << f.name << " floats " << f.h - 1 - b.maxY << " px above its feet";
            ++checked;
        }
    }
    // Without a minimum, a change of pivots could make the loop skip everything and still pass.
    EXPECT_GT(checked, 30);
}

TEST_F(ArtSetTest, HeroIsAboutOneUnitWideAndUnderTwoTall) {
    for (int i = 0; i < 4; ++i) {
        const Box b = Opaque(Frame("hero_idle_" + std::to_string(i)));
        // At 32 pixels per unit, 48 px is 1.5 units and 64 px is 2. A frame with no opaque pixel
        // fails here, because its inverted box gives a large negative height.
        EXPECT_GE(b.maxY - b.minY + 1, 48) << "at least 1.5 units tall";
        EXPECT_LE(b.maxY - b.minY + 1, 64) << "at most 2 units tall";
        EXPECT_LE(b.maxX - b.minX + 1, 40) << "about one unit wide";
        // Dividing by 2.0 keeps half pixels: columns 19 and 44 have their centre at 31.5, well
        // within 6 of the pivot column 32.
        EXPECT_NEAR((b.minX + b.maxX) / 2.0, 32.0, 6.0) << "centred on the pivot";
    }
}

TEST_F(ArtSetTest, HeroFacesRightAndHugsAWallOnItsRight) {
    for (const char* strike : {"hero_attack1_1", "hero_attack2_1", "hero_throw_1"}) {
        const Box b = Opaque(Frame(strike));
        // Both sides measure reach from pivot column 32. A strike spanning columns 20 to 50
        // reaches 18 forward and 12 back, so it passes.
        EXPECT_GT(b.maxX - 32, 32 - b.minX) << strike << " reaches further forward (+x) than back";
    }
    // The collider is one unit wide: its right edge is 16 px right of the pivot.
    const Box slide = Opaque(Frame("hero_wall_slide_0"));
    // The rightmost opaque column must lie between 46 and 48, so the hero neither hangs visibly
    // short of the wall nor sinks into it.
    EXPECT_GE(slide.maxX, 32 + 14);
    EXPECT_LE(slide.maxX, 32 + 16);
}

TEST_F(ArtSetTest, RolesKeepTheirColours) {
    auto mean = [](const Canvas& c) {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                const Rgba p = c.At(x, y);
                // Transparent and faint pixels are left out, otherwise the empty background would
                // pull the averages towards its own colour.
                if (p.a < 128) continue;
                r += p.r, g += p.g, b += p.b, ++n;
            }
        // With no opaque pixel this is 0.0 / 0, which is NaN. Comparisons with NaN are false, so
        // an empty frame fails the expectations below.
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    const auto hero = mean(Frame("hero_idle_0"));
    const auto walker = mean(Frame("enemy_walker_idle_0"));
    const auto coin = mean(Frame("coin_0"));
    EXPECT_GT(hero[2], hero[0]) << "hero reads blue";
    // The margins are differences between channel averages on the 0 to 255 scale, so shades can
    // change as long as the dominant colour stays clear.
    EXPECT_GT(walker[0], walker[2] + 40) << "walker reads red";
    EXPECT_GT(coin[0], coin[2] + 80) << "coin reads gold";
    EXPECT_GT(coin[1], coin[2] + 60) << "coin reads gold";
}

// A second build must match the first byte for byte, pixels and JSON alike, so nothing that varies
// between two builds may feed the drawing.
TEST_F(ArtSetTest, DrawingIsDeterministic) {
    const ArtSet again = BuildAllArt();
    // The loop indexes both lists together, so a differing length has to stop the test first.
    ASSERT_EQ(again.atlases.size(), Art().atlases.size());
    for (std::size_t i = 0; i < again.atlases.size(); ++i) {
        EXPECT_EQ(again.atlases[i].sheet.Bytes(), Art().atlases[i].sheet.Bytes()) << again.atlases[i].name;
        EXPECT_EQ(again.atlases[i].ToJson(), Art().atlases[i].ToJson()) << again.atlases[i].name;
    }
}

TEST_F(ArtSetTest, WritesEveryAtlasAndTheTilesetIntoTheContentFolder) {
    // `dir` refers to the path inside `folder`, so the folder object has to live until the last
    // check; its destructor then deletes the files.
    const platform::testing::TempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    const auto written = WriteArt(Art(), dir);
    // Two files for each atlas, one more, and one for each theme: 7 atlases and 1 theme would give
    // 14 + 1 + 1 = 16.
    EXPECT_EQ(written.size(), Art().atlases.size() * 2 + 1 + Art().themes.size());
    for (const auto& path : written) {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // Zero-filled, so a file shorter than 8 bytes compares unequal to the signature.
        char head[8] = {};
        in.read(head, 8);
        if (path.extension() == ".png") {
            EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << path;
        } else {
            nlohmann::json parsed;
            // Parses from a newly opened stream because `in` has already moved past the first
            // bytes. If parsing throws, `parsed` stays null and the next check fails too.
            EXPECT_NO_THROW(parsed = nlohmann::json::parse(std::ifstream(path))) << path;
            EXPECT_TRUE(parsed.is_object()) << path;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "resources" / "tilesets" / "ground.tsj"));
    EXPECT_TRUE(std::filesystem::exists(dir / "resources" / "tilesets" / "cave.tsj"));
}

}  // namespace
}  // namespace artgen
