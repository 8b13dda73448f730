/*
 * Builds the level's ambience objects in a headless scene and checks what the one audio source
 * plays as frames go by. Build stores the level number and adds the source, the ambience player
 * and its companion; the tests then advance the engine and read two traces, the voices recorded
 * for that source and the log line "call it ", which shows that the delayed set-up has run. That
 * set-up waits one second of game time, so the time steps are chosen to land just before or just
 * after it. The later tests cover the dark room, a restart run by another object, a short clip
 * list and a duplicate player.
 */
#include <gtest/gtest.h>

#include "audio/custom_sound_manger.h"
#include "sound_fixture.h"

namespace audio_testing {
namespace {

using platform::AudioClipRef;
using platform::MakeAudioClip;

/// The level's "CustomSounds" object: an ambience source, the ambience player and its companion.
class AmbienceTest : public SoundFixture {
protected:
    // The level number is stored before any component is added, so the set-up sees this case's
    // value whenever it reads it. With the default 8 entries the clips are amb0 to amb7; a smaller
    // count leaves the high levels without a clip.
    void Build(int level, std::size_t entries = 8) {
        GlobalValue::levelPlaying = level;
        platform::SceneObject& holder = GetScene().CreateObject("CustomSounds");
        source = &holder.AddComponent<platform::AudioSource>();
        source->volume = 0.7f;
        source->loop = true;
        player = &holder.AddComponent<CustomSoundManger>();
        player->audio.clear();
        for (std::size_t i = 0; i < entries; ++i)
            player->audio.push_back(MakeAudioClip("amb" + std::to_string(i), 20.0f));
        companion = &holder.AddComponent<SoundPlayer>();
        companion->Audio = MakeAudioClip("level", 20.0f);
    }
    // Null means silence as well as two or more voices, so a non-null result also proves that
    // nothing overlaps.
    [[nodiscard]] const platform::NullAudioBackend::VoiceRecord* Playing() const {
        const auto voices = On(source);
        return voices.size() == 1 ? voices[0] : nullptr;
    }

    platform::AudioSource* source = nullptr;
    CustomSoundManger* player = nullptr;
    SoundPlayer* companion = nullptr;
};

TEST_F(AmbienceTest, TheLevelNumberChoosesTheAmbienceOneSecondAfterSetUp) {
    struct Case {
        int level;
        const char* clip;
        float volume;
    };
    // A multiple of ten picks entry level / 10 - 1: 70 gives 6 and 10 gives 0. Levels 15 and -1
    // have no entry and fall back to the companion's clip at 0.4. Where 0.7 is expected, the
    // source keeps the volume Build gave it.
    for (const Case c : {Case{70, "amb6", 0.2f}, Case{15, "level", 0.4f}, Case{20, "amb1", 0.7f},
                         Case{10, "amb0", 0.7f}, Case{60, "amb5", 0.7f}, Case{-1, "level", 0.4f}}) {
        SCOPED_TRACE(c.level);
        Build(c.level);
        Step();  // first frames: the set-up, and the level's clip handed over
        EXPECT_EQ(player->Clip.Name(), "level");
        EXPECT_EQ(player->audioplayer.Get(), source);
        EXPECT_EQ(SoundPlayer::Instance.Get(), companion);
        StepSeconds(0.9f);
        EXPECT_FALSE(Logged().Contains("call it "));
        StepSeconds(0.15f);
        EXPECT_EQ(Logged().Count("call it "), 1);
        const auto* voice = Playing();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->clip, c.clip);
        EXPECT_FLOAT_EQ(voice->current.volume, c.volume);
        // The old player must be gone before the next row builds one, since a second player
        // destroys itself while the first lives. Clearing the log keeps the count of "call it "
        // per row.
        GetScene().Destroy(source->Object());
        Step();
        log->Clear();
    }
}

TEST_F(AmbienceTest, TheSetUpWaitsInGameTime) {
    Build(20);
    engine.GetClock().SetTimeScale(0.0f);
    // Three seconds pass with the clock scaled to zero, three times the normal wait, and the
    // sequence still has not moved on.
    StepSeconds(3.0f);
    EXPECT_FALSE(Logged().Contains("call it "));
    engine.GetClock().SetTimeScale(1.0f);
    StepSeconds(1.1f);
    EXPECT_TRUE(Logged().Contains("call it "));
}

TEST_F(AmbienceTest, TheMusicSwitchMutesTheAmbienceEveryFrame) {
    Build(20);
    StepSeconds(1.2f);
    ASSERT_NE(Playing(), nullptr);
    GlobalValue::isMusic = false;
    Step();
    EXPECT_TRUE(Playing()->current.mute);
    GlobalValue::isMusic = true;
    Step();
    EXPECT_FALSE(Playing()->current.mute);
}

TEST_F(AmbienceTest, ADarkRoomSwapsTheAmbienceAndLeavingBringsTheLevelsBack) {
    Build(30);
    StepSeconds(1.2f);
    player->darkroom();
    Step();
    ASSERT_NE(Playing(), nullptr);
    // The dark room takes entry 7, the last of the eight, and starts it without the one-second
    // wait that the return to the level's clip needs.
    EXPECT_EQ(Playing()->clip, "amb7");

    player->darkroomquit();
    Step();
    EXPECT_EQ(Playing(), nullptr) << "stopped on leaving";
    StepSeconds(1.1f);
    ASSERT_NE(Playing(), nullptr);
    EXPECT_EQ(Playing()->clip, "amb2");
}

TEST_F(AmbienceTest, TheEnablingAfterADeathComesWithTheAmbience) {
    // The game manager stops and disables the source at a death; after a continue it runs the
    // waiting sequence on itself.
    Build(40);
    StepSeconds(1.2f);
    source->Stop();
    source->SetEnabled(false);
    platform::SceneObject& host = GetScene().CreateObject("GameManager");
    platform::Behaviour& owner = host.AddComponent<FakeHero>();
    // The sequence runs on another behaviour, so the player's own source can be off while it
    // waits; the source is enabled again when the wait ends.
    owner.StartSequence(player->wiatcall());
    StepSeconds(1.1f);
    EXPECT_TRUE(source->Enabled());
    ASSERT_NE(Playing(), nullptr);
    EXPECT_EQ(Playing()->clip, "amb3");
}

TEST_F(AmbienceTest, AWaitingSequenceOutlivedByItsPlayerDoesNothing) {
    Build(40);
    Step();
    platform::Behaviour& owner = GetScene().CreateObject("GameManager").AddComponent<FakeHero>();
    owner.StartSequence(player->wiatcall());
    // Only one frame has passed since Build, so the player's own set-up has not logged yet either.
    // The sequence lives on with its owner and has to notice after the wait that its player is
    // gone.
    GetScene().Destroy(player->Object());
    StepSeconds(1.5f);
    EXPECT_FALSE(Logged().Contains("call it "));
}

TEST_F(AmbienceTest, AShortAmbienceListPlaysNothingForTheMissingLevels) {
    // Three entries end at index 2, while level 70 needs 6 and the dark room 7. The log line still
    // appears, so the sequence ran and only the clip was skipped.
    Build(70, 3);
    StepSeconds(1.2f);
    EXPECT_EQ(Playing(), nullptr);
    player->darkroom();
    Step();
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_TRUE(Logged().Contains("call it "));
}

TEST_F(AmbienceTest, ASecondAmbienceObjectDestroysItself) {
    Build(20);
    platform::SceneObject& second = GetScene().CreateObject("CustomSounds copy");
    second.AddComponent<platform::AudioSource>();
    second.AddComponent<CustomSoundManger>();
    // No frame has run yet: the duplicate is detected while the component is being added.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(CustomSoundManger::instance.Get(), player);
}

TEST_F(AmbienceTest, ACompanionWithoutAnAmbiencePlayerWarnsAndStops) {
    platform::SceneObject& lonely = GetScene().CreateObject("Sounds");
    SoundPlayer& p = lonely.AddComponent<SoundPlayer>();
    p.Audio = MakeAudioClip("level", 1.0f);
    Step();
    EXPECT_TRUE(Logged().Contains("CustomSoundManger.instance is null. Make sure it is properly set."));
    EXPECT_TRUE(audio.History().empty());
}

}  // namespace
}  // namespace audio_testing
