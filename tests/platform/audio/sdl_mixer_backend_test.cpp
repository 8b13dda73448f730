/*
 * Checks the SDL_mixer audio backend through its public calls: which channel or music stream a
 * voice gets, what mixer volume it ends up with, and when it stops playing. The fixture opens a
 * backend on the dummy driver before each test. A test then starts voices under ids it picks
 * itself and asks about those same ids. File clips are silent WAVs written to a temporary folder,
 * so assertions read backend state rather than sound. Warnings go to a capture sink on the log
 * handed to the backend, which lets tests count them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "audio/sdl_mixer_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_library.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "wav_bytes.h"

namespace platform::testing {
namespace {

// Runs on SDL's dummy output, which needs no sound card. Clips are long enough that nothing ends
// by itself while a test runs, so no assertion depends on how fast the machine is.
class SdlMixerTest : public ::testing::Test {
protected:
    // SDL reads the driver variable when audio is initialised, so it is set before `Open`. The
    // sink is attached first too, so messages logged while opening are captured.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.AddSink(capture);
        Open({});
    }
    void Open(const SdlMixerOptions& options) {
        // The old backend goes before the new one opens. Assigning directly would have both alive
        // for a moment, and SDL_mixer's device is shared by the whole process.
        backend.reset();
        backend = SdlMixerBackend::Open(options, &log);
        if (!backend) GTEST_SKIP() << "no dummy audio driver here";
    }
    AudioClipRef FileClip(const std::string& name, float seconds) {
        const auto path = folder.Path() / (name + ".wav");
        // At 8000 Hz, mono, 16 bits, a 20 second clip is 160000 frames, or 320000 data bytes.
        WriteFile(path, SilentWav(seconds, 8000));
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->length = seconds;
        clip->file = path.string();
        return AudioClipRef(std::move(clip));
    }
    static Voice Make(const AudioClipRef& clip, float volume, bool oneShot = true, bool streamed = false) {
        Voice v;
        v.clip = clip;
        v.volume = volume;
        v.oneShot = oneShot;
        // A voice is either a one-shot or a loop here, so passing false for `oneShot` is how tests
        // ask for a loop.
        v.loop = !oneShot;
        v.streamed = streamed;
        return v;
    }

    // Members are destroyed in reverse order, so the backend goes before the log it was given and
    // before the folder holding its clips.
    TempFolder folder;
    Log log;
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
    std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerTest, OverlappingVoicesGetTheirOwnChannelsAndVolumes) {
    const AudioClipRef hit = FileClip("hit", 20.0f);
    backend->Start(1, Make(hit, 0.25f));
    backend->Start(2, Make(hit, 1.0f));
    ASSERT_GE(backend->ChannelOf(1), 0);
    ASSERT_GE(backend->ChannelOf(2), 0);
    EXPECT_NE(backend->ChannelOf(1), backend->ChannelOf(2));
    // SDL_mixer volumes run from 0 to 128, so 0.25 becomes 32 and 1.0 becomes 128.
    EXPECT_EQ(backend->MixerVolume(1), 32);
    EXPECT_EQ(backend->MixerVolume(2), 128);

    Voice quieter = Make(hit, 0.5f);
    backend->Update(2, quieter);
    EXPECT_EQ(backend->MixerVolume(2), 64);
    quieter.mute = true;
    backend->Update(2, quieter);
    EXPECT_EQ(backend->MixerVolume(2), 0);
    EXPECT_TRUE(backend->IsPlaying(2)) << "muted voices keep playing";

    backend->Stop(1);
    EXPECT_FALSE(backend->IsPlaying(1));
    EXPECT_EQ(backend->ChannelOf(1), -1);
}

TEST_F(SdlMixerTest, TheMuteSwitchSilencesEverythingAndKeepsItPlaying) {
    const AudioClipRef theme = FileClip("theme", 20.0f);
    // One streamed loop and one plain one-shot, so the switch is checked both on the music stream
    // and on a channel.
    backend->Start(1, Make(theme, 0.5f, false, true));
    backend->Start(2, Make(theme, 1.0f));
    backend->SetMuted(true);
    EXPECT_EQ(backend->MixerVolume(1), 0);
    EXPECT_EQ(backend->MixerVolume(2), 0);
    backend->Advance(0.1f);
    EXPECT_TRUE(backend->IsPlaying(1));
    EXPECT_TRUE(backend->IsPlaying(2));
    backend->SetMuted(false);
    // Each voice returns to its own level, 0.5 * 128 = 64 and 1.0 * 128 = 128, so muting must not
    // overwrite the stored volume.
    EXPECT_EQ(backend->MixerVolume(1), 64);
    EXPECT_EQ(backend->MixerVolume(2), 128);

    Open({.mute = true});
    backend->Start(3, Make(theme, 1.0f));
    EXPECT_EQ(backend->MixerVolume(3), 0) << "--mute from the start";
}

TEST_F(SdlMixerTest, MusicTakesTheStreamWhileItIsFree) {
    const AudioClipRef a = FileClip("a", 20.0f);
    const AudioClipRef b = FileClip("b", 20.0f);
    backend->Start(1, Make(a, 0.5f, false, true));
    backend->Start(2, Make(b, 0.5f, false, true));
    EXPECT_TRUE(backend->OnMusicStream(1));
    EXPECT_FALSE(backend->OnMusicStream(2));
    EXPECT_GE(backend->ChannelOf(2), 0) << "a second streamed voice falls back to a channel";
    // Stopping voice 1 frees the stream, and the next streamed voice to start takes it.
    backend->Stop(1);
    backend->Start(3, Make(b, 0.5f, false, true));
    EXPECT_TRUE(backend->OnMusicStream(3));
}

TEST_F(SdlMixerTest, ClipsThatCannotPlayKeepTheirTimingSilently) {
    const AudioClipRef made = MakeAudioClip("made in code", 0.5f);
    const auto broken = folder.Path() / "broken.wav";
    WriteFile(broken, "RIFF....WAVEjunk");
    auto clip = std::make_shared<AudioClip>();
    clip->name = "broken";
    clip->length = 0.5f;
    clip->file = broken.string();
    const AudioClipRef bad(std::move(clip));

    backend->Start(1, Make(made, 1.0f));
    backend->Start(2, Make(bad, 1.0f));
    backend->Start(3, Make(bad, 1.0f));
    // -1 means the voice has no place in the mixer, unlike the 0 of a muted voice.
    EXPECT_EQ(backend->MixerVolume(1), -1);
    EXPECT_EQ(capture->Count("broken.wav"), 1) << "one warning per file";
    // Voices without mixer output are timed by `Advance`: 0.4 s is still inside the 0.5 s clip,
    // and 0.6 s in total is past its end.
    backend->Advance(0.4f);
    EXPECT_TRUE(backend->IsPlaying(1));
    EXPECT_TRUE(backend->IsPlaying(2));
    backend->Advance(0.2f);
    EXPECT_FALSE(backend->IsPlaying(1));
    EXPECT_FALSE(backend->IsPlaying(2));
}

TEST_F(SdlMixerTest, ChannelsGrowAndThenTheOldestOneShotGivesWay) {
    Open({.channels = 2, .maxChannels = 4});
    const AudioClipRef hum = FileClip("hum", 20.0f);
    const AudioClipRef hit = FileClip("hit", 20.0f);
    backend->Start(1, Make(hum, 1.0f, false));  // a loop
    for (VoiceId id = 2; id <= 6; ++id)
        backend->Start(id, Make(hit, 1.0f));
    // Voices 1 to 4 fill the four channels. Voice 5 then replaces 2 and voice 6 replaces 3, the
    // oldest one-shots, while the older loop stays.
    EXPECT_EQ(backend->ChannelCount(), 4);
    EXPECT_TRUE(backend->IsPlaying(1)) << "loops outlast one-shots";
    EXPECT_FALSE(backend->IsPlaying(2));
    EXPECT_FALSE(backend->IsPlaying(3));
    for (VoiceId id = 4; id <= 6; ++id)
        EXPECT_TRUE(backend->IsPlaying(id)) << id;
}

TEST_F(SdlMixerTest, PitchedVoicesPlay) {
    const AudioClipRef hit = FileClip("hit", 20.0f);
    Voice v = Make(hit, 1.0f);
    v.pitch = 1.5f;
    backend->Start(1, v);
    v.pitch = 0.5f;
    backend->Start(2, v);
    EXPECT_GE(backend->ChannelOf(1), 0);
    EXPECT_GE(backend->ChannelOf(2), 0);
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 0);
}

TEST_F(SdlMixerTest, EveryShippedSoundDecodes) {
    const char* content = std::getenv("DARTBLADE_CONTENT_DIR");
    if (!content || !std::filesystem::is_directory(std::filesystem::path(content) / "audio"))
        GTEST_SKIP() << "no content folder";
    AudioLibrary library;
    library.LoadFolder(std::filesystem::path(content) / "audio");
    VoiceId id = 0;
    for (const std::string& name : library.Names()) {
        backend->Start(++id, Make(library.Find(name), 1.0f));
        // A clip that fails to decode reports -1, so any value from 0 up means it reached the
        // mixer. Stopping each voice before the next keeps the channel limit out of the result.
        EXPECT_GE(backend->MixerVolume(id), 0) << name << " plays silently";
        backend->Stop(id);
    }
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace platform::testing
