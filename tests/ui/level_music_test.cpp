// The level scene's music list as it ships: each level plays the clip of its block of ten, so the
// first world's levels share one tune and its boss level, the tenth, opens the next.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "playing_scene.h"

namespace {

using LevelMusic = ui_testing::PlayingScene;

TEST_F(LevelMusic, EachLevelPlaysTheClipOfItsBlockOfTenFromTheGameManagersList) {
    const struct {
        int level;
        const char* music;
    } cases[] = {{1, "music_level_1"}, {4, "music_level_1"}, {6, "music_level_1"}, {10, "music_level_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadAndPlay(c.level);
        const SoundManager* sound = SoundManager::Instance.Get();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->musicsGame.Name(), c.music);
        EXPECT_TRUE(Audio().IsClipPlaying(c.music));
    }
}

}  // namespace
