/*
 * Drives audio sources through engine ticks and checks what reaches a backend that records voices
 * instead of sounding them. Play shows on the source at once, while new voices and field changes
 * are looked for in the backend only after a Step. Voices are tied to their source by its
 * SourceId, and a record keeps both the state a voice started with and its current one. Two tests
 * leave the engine out: one compares HintedLowerBound with std::lower_bound, the other drives a
 * backend directly through Start and Advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/register.h"
#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class AudioSourceTest : public EngineFixture {
protected:
    // The base fixture is built first, so the engine exists here. Null() gives a pointer that is
    // dereferenced unchecked: the engine must be running on the null backend.
    AudioSourceTest() : backend(*AudioService::Of(engine).Null()) {}

    // The scene owns the object and its component; the reference is good only until the object is
    // destroyed. Without an argument the source has no clip of its own, which is enough for
    // one-shots.
    AudioSource& AddSource(const AudioClipRef& what = {}) {
        AudioSource& s = GetScene().CreateObject("speaker").AddComponent<AudioSource>();
        s.clip = what;
        return s;
    }
    // The pointers lead into the backend's own records, so take a new list after a Step instead of
    // keeping an old one.
    std::vector<const NullAudioBackend::VoiceRecord*> On(const AudioSource& s) const {
        return backend.PlayingOn(s.SourceId());
    }

    // Bound once, to the backend present at the start. The test that installs another one must
    // read that through the service instead.
    NullAudioBackend& backend;
    AudioClipRef half = MakeAudioClip("half", 0.5f);
};

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipWouldHaveEndedAtItsPitch) {
    struct Case {
        float pitch;
        bool loop;
        // Clip length divided by pitch, times 60: 0.5 s gives 30 ticks at pitch 1, 15 at pitch 2
        // and 60 at pitch 0.5.
        int ticksPlaying;  // at 1/60 s; -1: never ends
    };
    for (const Case c :
         {Case{1.0f, false, 30}, Case{2.0f, false, 15}, Case{0.5f, false, 60}, Case{1.0f, true, -1}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        AudioSource& s = AddSource(half);
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.Play();
        EXPECT_TRUE(s.isPlaying()) << "at once, before the backend hears of it";
        // Stops one tick short of the end, so the single Step below is the one that ends the clip:
        // 29 ticks still play, the 30th does not. A looping source gets 600 ticks, 10 s or twenty
        // rounds of the clip.
        const int last = c.ticksPlaying < 0 ? 600 : c.ticksPlaying - 1;
        Step(last);
        EXPECT_TRUE(s.isPlaying());
        Step();
        EXPECT_EQ(s.isPlaying(), c.ticksPlaying < 0);
        s.Stop();
        EXPECT_FALSE(s.isPlaying());
        // No Step since Stop: the looping voice, still sounding until then, must leave the backend
        // within the call itself.
        EXPECT_TRUE(On(s).empty());
    }
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTimeAndKeepsPlayingAtTimeScaleZero) {
    engine.GetClock().SetTimeScale(0.0f);
    AudioSource& s = AddSource(half);
    s.Play();
    s.PlayOneShot(half);
    // With game time standing still, 29 ticks of 1/60 s must still count against the 0.5 s clips,
    // and the next one ends both the source's own clip and the one-shot.
    Step(29);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.OneShotsPlaying(), 1);
    Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithTheirOwnVolumeScales) {
    AudioSource& s = AddSource();
    s.volume = 0.8f;
    const AudioClipRef hit = MakeAudioClip("hit", 1.0f);
    const AudioClipRef swing = MakeAudioClip("swing", 1.0f);
    s.PlayOneShot(hit, 0.5f);
    s.PlayOneShot(hit, 1.0f);
    s.PlayOneShot(swing, 0.25f);
    s.PlayOneShot({}, 1.0f);  // no clip: nothing
    Step();

    const auto voices = On(s);
    ASSERT_EQ(voices.size(), 3u);
    // Gain is the source's volume times the scale of the one-shot: 0.8 * 0.5 = 0.4, then 0.8 * 1 =
    // 0.8 and 0.8 * 0.25 = 0.2, in the order they were asked for.
    EXPECT_FLOAT_EQ(voices[0]->current.Gain(), 0.4f);
    EXPECT_FLOAT_EQ(voices[1]->current.Gain(), 0.8f);
    EXPECT_FLOAT_EQ(voices[2]->current.Gain(), 0.2f);
    EXPECT_EQ(backend.OneShotCount("hit"), 2);
    EXPECT_EQ(backend.OneShotCount("swing"), 1);
    EXPECT_EQ(backend.OneShotCount(), 3);
    EXPECT_FALSE(s.isPlaying()) << "one-shots are not the source's own clip";

    // The source's volume and mute reach one-shots already sounding.
    s.volume = 0.5f;
    s.mute = true;
    Step();
    // Mute leaves the stored volume at 0.5 and brings only the gain to 0, so the volume is still
    // there when the source is unmuted.
    EXPECT_FLOAT_EQ(On(s)[0]->current.volume, 0.5f);
    EXPECT_FLOAT_EQ(On(s)[0]->current.Gain(), 0.0f);
    EXPECT_EQ(On(s).size(), 3u) << "muted, still playing";
}

TEST_F(AudioSourceTest, WhatIsSetUpDuringATickStartsTogether) {
    // Play first, then looping and silence: the voice must never be heard at full volume.
    AudioSource& s = AddSource(half);
    s.Play();
    s.loop = true;
    s.volume = 0.0f;
    Step();
    const auto history = backend.History();
    // A single record shows that the settings made after Play went into the first start, and that
    // no voice was begun and then replaced.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0].started.loop);
    EXPECT_FLOAT_EQ(history[0].started.volume, 0.0f);

    // Later changes follow at the end of the tick; the clip of a playing voice stays.
    s.volume = 0.6f;
    s.clip = MakeAudioClip("other", 1.0f);
    Step();
    ASSERT_EQ(On(s).size(), 1u);
    EXPECT_FLOAT_EQ(On(s)[0]->current.volume, 0.6f);
    EXPECT_EQ(On(s)[0]->clip, "half");

    // Play again restarts with the new clip: one voice, never two.
    s.Play();
    s.Play();
    Step();
    ASSERT_EQ(On(s).size(), 1u);
    EXPECT_EQ(On(s)[0]->clip, "other");
    // Two records in all, the first "half" voice and one "other": two Plays in the same tick make
    // only one start.
    EXPECT_EQ(backend.History().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingSilencesTheSource) {
    enum class How { Disable, Deactivate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioSource& s = AddSource(half);
        s.loop = true;
        s.Play();
        s.PlayOneShot(half);
        Step();
        // Taken while the source still exists. After Destroy and a Step, s may no longer be used,
        // so the last check asks the backend by id and not through On(s).
        const std::uint64_t id = s.SourceId();
        ASSERT_EQ(backend.PlayingOn(id).size(), 2u);
        if (how == How::Disable) s.SetEnabled(false);
        if (how == How::Deactivate) s.Object().SetActive(false);
        if (how == How::Destroy) GetScene().Destroy(s.Object());
        Step();
        EXPECT_TRUE(backend.PlayingOn(id).empty());
    }
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayUntilEnabledWithPlayOnEnable) {
    AudioSource& s = AddSource(half);
    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(half);
    Step();
    EXPECT_FALSE(s.isPlaying());
    // Play and PlayOneShot on a disabled source are dropped, not kept for later; nothing was ever
    // started.
    EXPECT_TRUE(backend.History().empty());

    s.playOnEnable = true;
    s.SetEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    Step();
    EXPECT_EQ(On(s).size(), 1u);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithPlanarDistanceToTheLatestListener) {
    SceneObject& ears = GetScene().CreateObject("camera");
    ears.GetTransform().SetPosition({0, 0, -10});  // the camera's depth must not count
    ears.AddComponent<AudioListener>();
    AudioSource& s = AddSource(MakeAudioClip("hum", 10.0f));
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.maxDistance = 20.0f;
    s.loop = true;
    s.Play();

    struct Case {
        float x;
        float low;
        float high;
    };
    // Above the full gain of 1, so the first comparison in the loop passes.
    float previous = 2.0f;
    // Full gain up to the minimum distance of 2, silence beyond the maximum of 20. Between them
    // the upper bounds follow minimum over distance, 2/4 = 0.5 and 2/10 = 0.2, and the lower
    // bounds leave room for the fade that must reach 0 by 20.
    for (const Case c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{4, 0.45f, 0.5f}, Case{10, 0.15f, 0.2f},
                         Case{19, 0.0f, 0.1f}, Case{25, 0, 0}}) {
        s.GetTransform().SetPosition({c.x, 0, 0});
        Step();
        const float gain = On(s)[0]->current.Gain();
        EXPECT_GE(gain, c.low) << "x " << c.x;
        EXPECT_LE(gain, c.high) << "x " << c.x;
        EXPECT_LE(gain, previous) << "never louder further away";
        previous = gain;
    }

    s.spatialBlend = 0.0f;
    Step();
    EXPECT_FLOAT_EQ(On(s)[0]->current.Gain(), 1.0f);
    // The source still stands at x 25, where the blended gain was 0. The blend must be back at 1
    // before the listener goes, or a gain of 1 would prove nothing about the missing listener.
    s.spatialBlend = 1.0f;
    ears.GetComponent<AudioListener>()->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(On(s)[0]->current.Gain(), 1.0f) << "no listener: no fade";
}

TEST_F(AudioSourceTest, TheHistoryStaysBoundedButOneShotCountsDoNot) {
    backend.historyLimit = 2;
    AudioSource& s = AddSource();
    // A clip of no length is over within its tick, so five ended voices pass through a history
    // that holds two.
    const AudioClipRef tick = MakeAudioClip("tick", 0.0f);
    for (int i = 0; i < 5; ++i) {
        s.PlayOneShot(tick);
        Step();
    }
    EXPECT_EQ(backend.History().size(), 2u);
    EXPECT_EQ(backend.OneShotCount("tick"), 5);
    backend.ClearHistory();
    EXPECT_EQ(backend.OneShotCount(), 0);
}

// Voice look-ups start at the place of the last answer; every answer must still be lower_bound's,
// whatever the hint (stale after voices came and went, past the end, far off).
TEST(HintedLowerBound, GivesLowerBoundsAnswerFromAnyHint) {
    struct Record {
        VoiceId id;
    };
    const std::vector<std::vector<VoiceId>> lists = {{}, {5}, {2, 4, 6, 8}, {1, 2, 3, 10, 11, 40}};
    for (const auto& ids : lists) {
        std::vector<Record> records;
        for (const VoiceId id : ids)
            records.push_back({id});
        for (std::size_t start = 0; start <= ids.size() + 3; ++start) {
            // Starts anew for each starting position, then is carried from query to query, since
            // the function both reads and updates it.
            std::size_t hint = start;
            // Rising queries, as the service asks, then falling ones and repeats.
            for (const VoiceId id :
                 {VoiceId{0}, VoiceId{1}, VoiceId{2}, VoiceId{3}, VoiceId{5}, VoiceId{6}, VoiceId{9},
                  VoiceId{40}, VoiceId{41}, VoiceId{8}, VoiceId{8}, VoiceId{2}}) {
                const auto want = std::lower_bound(records.begin(), records.end(), id,
                                                   [](const Record& r, VoiceId v) { return r.id < v; });
                const auto got = HintedLowerBound(records, &Record::id, hint, id);
                ASSERT_EQ(got - records.begin(), want - records.begin())
                    << "id " << id << " from hint " << start << " in a list of " << ids.size();
                // The hint is left at the index of the answer. In {2, 4, 6, 8} a query for 5 gives
                // index 2 and one for 9 gives 4, the end, which must be a valid hint for the next
                // query.
                EXPECT_EQ(hint, static_cast<std::size_t>(want - records.begin()));
            }
        }
    }
}

TEST(NullAudioBackendHistory, KeepsTheLatestEndedVoicesInOrderThroughLimitChanges) {
    struct Case {
        const char* what;
        std::size_t limit;
        int voices;
        std::size_t laterLimit;  // set after the first voices
        int laterVoices;
        std::vector<VoiceId> kept;
    };
    // Traced: with limit 3, seven voices leave 5, 6, 7, and voice 8 under limit 2 leaves 7, 8.
    // With limit 3 raised to 5, the kept 3, 4, 5 are joined by 6 and 7. With limit 4 cut to 1,
    // voices 1 to 4 leave only 4.
    const Case cases[] = {
        {"fills, then overwrites the oldest", 2, 5, 2, 0, {4, 5}},
        {"lowered once full", 3, 7, 2, 1, {7, 8}},
        {"raised once full", 3, 5, 5, 2, {3, 4, 5, 6, 7}},
        {"lowered before full", 4, 2, 1, 2, {4}},
        {"none kept", 0, 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NullAudioBackend backend;
        backend.historyLimit = c.limit;
        VoiceId next = 0;
        // Captures next by reference, so ids go on rising across both calls. The clip is named
        // with next + 1 because the increment happens only in Start, which makes name and id
        // agree.
        auto play = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Voice v;
                // A name too long to sit inside a string: the record must keep the clip's own.
                v.clip = MakeAudioClip("a voice with a long name " + std::to_string(next + 1), 0.0f);
                backend.Start(++next, v);
                backend.Advance(1.0f / 60.0f);
            }
        };
        play(c.voices);
        backend.historyLimit = c.laterLimit;
        play(c.laterVoices);
        std::vector<VoiceId> ids;
        for (const NullAudioBackend::VoiceRecord& r : backend.History())
            ids.push_back(r.id);
        EXPECT_EQ(ids, c.kept);
        // Goes through all the ids ever started, so that Find must also give null for the voices
        // that have dropped out of the history.
        for (VoiceId id = 1; id <= next; ++id) {
            const NullAudioBackend::VoiceRecord* r = backend.Find(id);
            const bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
            ASSERT_EQ(r != nullptr, kept) << "voice " << id;
            if (r) {
                EXPECT_EQ(r->clip, "a voice with a long name " + std::to_string(id));
            }
        }
        EXPECT_EQ(backend.OneShotCount(), 0);
    }
}

TEST_F(AudioSourceTest, TheComponentsAreRegisteredWithTheirFields) {
    RegisterAudioTypes(engine.Types());
    const TypeDesc* source = engine.Types().Find("AudioSource");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->FindField("clip"), nullptr);
    EXPECT_EQ(source->FindField("clip")->kind, FieldKind::AudioClip);
    for (const char* f : {"volume", "pitch", "loop", "mute", "playOnEnable", "spatialBlend"})
        EXPECT_NE(source->FindField(f), nullptr) << f;
    EXPECT_NE(source->FindOp("Play"), nullptr);
    EXPECT_NE(source->FindOp("Stop"), nullptr);
    EXPECT_NE(engine.Types().Find("AudioListener"), nullptr);
}

TEST_F(AudioSourceTest, InstallingAnotherBackendForgetsTheOldVoices) {
    AudioSource& s = AddSource(half);
    s.loop = true;
    s.Play();
    Step();
    // The source itself is not touched, yet it must stop counting as playing: its voice belonged
    // to the backend that was replaced. Its SourceId still holds for the new one.
    AudioService& fresh = AudioService::Install(engine, std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    Step();
    EXPECT_EQ(fresh.Null()->PlayingOn(s.SourceId()).size(), 1u);
}

// Whatever changes on a source reaches the voices already sounding, its own clip and its
// one-shots alike, and each backend voice then holds exactly what the source would start anew.
TEST_F(AudioSourceTest, EveryFieldChangeReachesTheVoicesAlreadySounding) {
    AudioSource& s = AddSource(MakeAudioClip("hum", 10.0f));
    const AudioClipRef hit = MakeAudioClip("hit", 10.0f);
    s.Play();
    s.PlayOneShot(hit, 0.5f);
    Step();
    ASSERT_EQ(On(s).size(), 2u);
    // Captures the source by reference and reads its fields when called, so it reflects the change
    // just made. Attenuation is 1 because the scene has no listener, and loop and streamed apply
    // to the source's own clip only.
    auto expected = [&s](const AudioClipRef& what, float scale, bool oneShot) {
        Voice v;
        v.clip = what;
        v.volume = s.volume;
        v.volumeScale = scale;
        v.attenuation = 1.0f;
        v.pitch = s.pitch;
        v.loop = s.loop && !oneShot;
        v.mute = s.mute;
        v.oneShot = oneShot;
        v.streamed = s.streamed && !oneShot;
        v.sourceId = s.SourceId();
        return v;
    };
    struct Case {
        const char* what;
        void (*change)(AudioSource&);
    };
    const Case cases[] = {
        {"volume", [](AudioSource& a) { a.volume = 0.3f; }},
        {"pitch", [](AudioSource& a) { a.pitch = 1.5f; }},
        {"mute", [](AudioSource& a) { a.mute = true; }},
        {"unmute", [](AudioSource& a) { a.mute = false; }},
        {"loop", [](AudioSource& a) { a.loop = true; }},
        {"streamed", [](AudioSource& a) { a.streamed = true; }},
        {"nothing", [](AudioSource&) {}},
    };
    // Changes pile up: nothing is reset between cases, so the order matters, as in mute before
    // unmute. The 10 s clips outlast all the ticks, and the last case checks that a tick without a
    // change alters nothing.
    for (const Case& c : cases) {
        c.change(s);
        Step();
        const auto voices = On(s);
        ASSERT_EQ(voices.size(), 2u) << c.what;
        EXPECT_TRUE(voices[0]->current == expected(s.clip, 1.0f, false)) << c.what;
        EXPECT_TRUE(voices[1]->current == expected(hit, 0.5f, true)) << c.what;
    }
}

}  // namespace
}  // namespace platform::testing
