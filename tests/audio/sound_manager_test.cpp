/*
 * Exercises the sound service through its static calls and its two channels, one for music and one
 * for effects. Calls made on SoundManager reach the live Instance; a frame is then stepped and the
 * backend's record shows what was started, at which volume and whether it was muted. Without an
 * instance the static calls do nothing, which is why tests that expect sound add a manager first.
 * The last tests cover which copy becomes the instance and the field names that the engine's type
 * registry knows.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/sound_manager.h"
#include "sound_fixture.h"

namespace audio_testing {
namespace {

using platform::AudioClipRef;
using platform::MakeAudioClip;

// The music clips last 30 s, far longer than the stepped time, so a voice that is missing was
// stopped or replaced and did not simply run out.
class SoundManagerTest : public SoundFixture {
protected:
    AudioClipRef a = MakeAudioClip("A", 30.0f);
    AudioClipRef b = MakeAudioClip("B", 30.0f);
    AudioClipRef c = MakeAudioClip("C", 30.0f);
    AudioClipRef coin = MakeAudioClip("coin", 0.2f);
};

TEST_F(SoundManagerTest, CreatesALoopingMusicChannelAtHalfVolumeAndAnEffectsChannel) {
    SoundManager& sound = AddSoundManager();
    ASSERT_EQ(SoundManager::Instance.Get(), &sound);
    ASSERT_TRUE(sound.musicAudio);
    ASSERT_TRUE(sound.soundFx);
    EXPECT_NE(sound.musicAudio.Get(), sound.soundFx.Get());
    EXPECT_TRUE(sound.musicAudio->loop);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound.musicsGameVolume, 0.5f);
}

TEST_F(SoundManagerTest, EffectsPlayAtTheirVolumeTimesTheEffectsVolume) {
    AddSoundManager();
    struct Case {
        float effectsVolume;
        float volume;
        float heard;
    };
    // The effects volume and the call's own volume multiply into the scale of the shot: 1.0 x 0.5
    // gives 0.5. At effects volume 0 the shot is still recorded, with a gain of 0.
    for (const Case k : {Case{1.0f, 0.5f, 0.5f}, Case{0.0f, 0.5f, 0.0f}, Case{1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << "effects " << k.effectsVolume << " volume " << k.volume);
        SoundManager::SoundVolume(k.effectsVolume);
        SoundManager::PlaySfx(coin, k.volume);
        Step();
        const auto shots = audio.OneShots();
        ASSERT_FALSE(shots.empty());
        EXPECT_FLOAT_EQ(shots.back().started.volumeScale, k.effectsVolume * k.volume);
        EXPECT_FLOAT_EQ(shots.back().started.Gain(), k.heard);
    }
    // Without a volume, the scale is the effects volume alone.
    SoundManager::SoundVolume(1.0f);
    SoundManager::PlaySfx(coin);
    SoundManager::Click();  // no click clip set: ignored
    Step();
    EXPECT_FLOAT_EQ(audio.OneShots().back().started.volumeScale, 1.0f);
    // Three shots from the table and one without a volume; the click adds none.
    EXPECT_EQ(audio.OneShotCount(), 4);
}

TEST_F(SoundManagerTest, OverlappingEffectsAllPlay) {
    AddSoundManager();
    SoundManager::PlaySfx(coin, 0.3f);
    SoundManager::PlaySfx(coin, 0.9f);
    SoundManager::PlaySfx(a);
    Step();
    EXPECT_EQ(On(SoundManager::Instance->soundFx.Get()).size(), 3u);
}

TEST_F(SoundManagerTest, TheListOverloadsPickUniformlyAmongEveryEntry) {
    // No service yet, or an empty list: nothing, and no crash.
    SoundManager::PlaySfx(std::vector<AudioClipRef>{a, b});
    AddSoundManager();
    SoundManager::PlaySfx(std::vector<AudioClipRef>{});
    SoundManager::PlaySfx(std::vector<AudioClipRef>{}, 0.5f);
    Step();
    EXPECT_EQ(audio.OneShotCount(), 0);

    const std::vector<AudioClipRef> clips{a, b, c};
    // Sixty rounds of two calls make 120 picks, about 40 per clip. A floor of 10 is far below what
    // chance would give, yet a pick that skipped the last entry would leave C at 0.
    for (int i = 0; i < 60; ++i) {
        SoundManager::PlaySfx(clips);
        SoundManager::PlaySfx(clips, 0.5f);
    }
    Step();
    for (const char* name : {"A", "B", "C"})
        EXPECT_GT(audio.OneShotCount(name), 10) << name << " is never (or rarely) chosen";
    EXPECT_EQ(audio.OneShotCount(), 120);
}

TEST_F(SoundManagerTest, NewMusicReplacesTheOldAtOnceKeepingLoopingAndVolume) {
    SoundManager& sound = AddSoundManager();
    SoundManager::PlayMusic(a, false);
    Step();
    // The float argument selects the overload that takes a volume. The 2.0 does not reach the
    // channel, which stays at 0.5, and the looping set to false by the previous call is kept.
    SoundManager::PlayMusic(b, 2.0f);
    Step();

    const auto music = On(sound.musicAudio.Get());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->clip, "B");
    EXPECT_FALSE(music[0]->current.loop);
    EXPECT_FLOAT_EQ(music[0]->current.volume, 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FALSE(audio.IsClipPlaying("A"));
    EXPECT_EQ(Logged().Count("assign new clip A"), 1);
    EXPECT_EQ(Logged().Count("assign new clip B"), 0) << "the volume overload does not log";
}

TEST_F(SoundManagerTest, PausedMusicStaysMutedForANewClipUntilUnpaused) {
    SoundManager& sound = AddSoundManager();
    SoundManager::PlayMusic(a, true);
    Step();
    sound.PauseMusic(true);
    SoundManager::PlayMusic(c, true);
    Step();
    auto music = On(sound.musicAudio.Get());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->clip, "C");
    // The voice was muted from its very start, so the new clip is not heard even for one frame
    // while the music is paused.
    EXPECT_TRUE(music[0]->started.mute);
    EXPECT_TRUE(music[0]->current.loop);

    sound.PauseMusic(false);
    Step();
    music = On(sound.musicAudio.Get());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->clip, "C") << "unmuting does not restart it";
    EXPECT_FALSE(music[0]->current.mute);
    // The same voice has gone on while muted, so unpausing resumes it partway through.
    EXPECT_GT(music[0]->elapsed, 0.0);
}

TEST_F(SoundManagerTest, MusicControlsActOnTheChannel) {
    SoundManager& sound = AddSoundManager();
    sound.musicsGame = b;

    SoundManager::PlayGameMusic();
    Step();
    ASSERT_EQ(On(sound.musicAudio.Get()).size(), 1u);
    EXPECT_EQ(On(sound.musicAudio.Get())[0]->clip, "B");
    // A voice id belongs to one start of a clip. A different id for the same clip is how the test
    // tells a restart from music that merely kept playing.
    const platform::VoiceId first = On(sound.musicAudio.Get())[0]->id;

    SoundManager::ResetMusic();
    Step();
    ASSERT_EQ(On(sound.musicAudio.Get()).size(), 1u);
    EXPECT_NE(On(sound.musicAudio.Get())[0]->id, first) << "played again from the start";

    // Changing the clip leaves the running voice alone; the new clip is heard from the next
    // PlayAudio on.
    sound.AudioClipChange(c);
    Step();
    EXPECT_EQ(On(sound.musicAudio.Get())[0]->clip, "B") << "a clip change alone does not start it";
    sound.PlayAudio();
    Step();
    EXPECT_EQ(On(sound.musicAudio.Get())[0]->clip, "C");

    SoundManager::MusicVolume(0.0f);
    Step();
    EXPECT_FLOAT_EQ(On(sound.musicAudio.Get())[0]->current.Gain(), 0.0f);
}

TEST_F(SoundManagerTest, MissingClipsAndAMissingServiceAreIgnored) {
    // Before any service exists, every static operation is a no-op.
    SoundManager::PlaySfx(coin);
    SoundManager::PlaySfx(coin, 1.0f);
    SoundManager::PlayMusic(a, true);
    SoundManager::PlayMusic(a, 1.0f);
    SoundManager::PlayGameMusic();
    SoundManager::ResetMusic();
    SoundManager::Click();
    SoundManager::MusicVolume(1.0f);
    // Without a service there is nowhere to store the volume, so the 1.0 just set is lost and the
    // getter answers 0.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.0f);
    Step();
    EXPECT_TRUE(audio.History().empty());

    SoundManager& sound = AddSoundManager();
    // The looping flag is applied before the empty clip is rejected, so this call changes the
    // channel from looping to not looping although nothing plays.
    SoundManager::PlayMusic(AudioClipRef{}, false);
    SoundManager::PlaySfx(AudioClipRef{});
    // A null source is ignored even though the clip is valid.
    sound.PlaySound(a, nullptr);
    Step();
    EXPECT_TRUE(audio.History().empty());
    EXPECT_FALSE(sound.musicAudio->loop) << "looping is set even when the clip is missing";
}

TEST_F(SoundManagerTest, PlaySoundOnAnotherSourceIsAOneShotAtTheEffectsVolume) {
    SoundManager& sound = AddSoundManager();
    platform::AudioSource& other = GetScene().CreateObject("door").AddComponent<platform::AudioSource>();
    SoundManager::SoundVolume(0.5f);
    sound.PlaySound(coin, &other);
    // The given volume is scaled by the effects volume: 0.5 x 0.5 = 0.25. The call without one
    // uses 0.5 alone. Both shots sound together on the door's source.
    sound.PlaySound(coin, &other, 0.5f);
    Step();
    const auto shots = On(&other);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0]->started.volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(shots[1]->started.volumeScale, 0.25f);
    EXPECT_EQ(Logged().Count("assign new clip"), 0);
}

TEST_F(SoundManagerTest, TheFirstLiveServiceWinsAndTheNextSceneRegistersItsOwn) {
    // Both managers are created in the same scene build, so the order of these two lines decides
    // which one becomes the instance.
    engine.AddScene("One", [](platform::Scene& scene) {
        scene.CreateObject("first").AddComponent<SoundManager>();
        scene.CreateObject("second").AddComponent<SoundManager>();
    });
    engine.LoadSceneNow(0);
    Step();
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_EQ(SoundManager::Instance->Object().Name(), "first");
    EXPECT_EQ(GetScene().Find("second"), nullptr) << "the second copy destroys its own object";
    EXPECT_EQ(GetScene().FindObjectsOfType<SoundManager>().size(), 1u);

    // The old service dies with its scene, so the next scene's copy registers.
    engine.LoadSceneNow(0);
    // Read straight after the load, without a step: the old instance must be gone and the new one
    // registered by the time LoadSceneNow returns. Otherwise the new copy would have destroyed
    // itself as a duplicate.
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_EQ(SoundManager::Instance->Object().Name(), "first");
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, TheDesignerFieldsAreRegisteredByName) {
    const platform::TypeDesc* type = engine.Types().Find("SoundManager");
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"beginSoundInMainMenu", "musicsMenu", "musicWorldChoose", "musicsGame", "musicFinishPanel",
          "soundUpgrade", "soundNotEnoughCoin", "soundClick", "soundGamefinish", "soundGameover"}) {
        // The lookup is asserted first because the next line reads through the returned pointer.
        ASSERT_NE(type->FindField(field), nullptr) << field;
        EXPECT_EQ(type->FindField(field)->kind, platform::FieldKind::AudioClip) << field;
    }
    ASSERT_NE(type->FindField("musicsGameVolume"), nullptr);
}

}  // namespace
}  // namespace audio_testing
