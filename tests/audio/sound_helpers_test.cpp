/*
 * Checks the small sound components against the recording backend: loops that become audible near
 * the hero, a zone that changes the music, and a source that starts its own loop. The distance
 * tests place the hero and the sounding object, step past the helper's check interval and read the
 * gain of the voice, which keeps playing at zero volume while it should not be heard. The music
 * tests go through SoundManager, so one has to be in the scene before the trigger is touched.
 */
#include <gtest/gtest.h>

#include "audio/change_game_music.h"
#include "audio/proximity_sounds.h"
#include "audio/sound_manager.h"
#include "platform/physics/collider.h"
#include "sound_fixture.h"

namespace audio_testing {
namespace {

using platform::MakeAudioClip;
using platform::Vec3;

// Adds a gain reading to the shared fixture, so that a silent loop and a missing one can be told
// apart.
class SoundHelpersTest : public SoundFixture {
protected:
    // Returns -1 unless exactly one voice plays. A gain of 0 therefore means the loop is running
    // but silent, not that it failed to start.
    [[nodiscard]] float LoopGain(const platform::AudioSource* source) const {
        const auto voices = On(source);
        return voices.size() == 1 ? voices[0]->current.Gain() : -1.0f;
    }
};

TEST_F(SoundHelpersTest, AMovingPlatformSoundsOnlyWhileItMovesNearTheHero) {
    platform::SceneObject& hero = AddHero({3, 0, 0});
    platform::SceneObject& platformObject = GetScene().CreateObject("platform");
    auto& helper = platformObject.AddComponent<PlaySoundWhenObjMovingHelper>();
    helper.movingSound = MakeAudioClip("gears", 2.0f);
    Step();
    ASSERT_TRUE(helper.soundScr);
    const platform::AudioSource* loop = helper.soundScr.Get();
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio.History().at(0).started.volume, 0.0f) << "never heard before the first check";

    // Each row: where the hero stands, whether the platform moves, what is heard after 0.1 s.
    struct Case {
        const char* what;
        Vec3 hero;
        bool moving;
        float heard;
    };
    // The distance is taken in x and y only and has to be below 6: the hero at depth 50 still
    // hears the platform, while at exactly 6 it is silent. Near and moving must both hold, as the
    // first and last rows show.
    const Case cases[] = {
        {"standing still", {3, 0, 0}, false, 0.0f},       {"moving near", {3, 0, 0}, true, 0.6f},
        {"exactly 6 away", {6, 0, 0}, true, 0.0f},        {"far", {0, 20, 0}, true, 0.0f},
        {"depth does not count", {0, 1, 50}, true, 0.6f}, {"stopped again", {0, 1, 50}, false, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six ticks make 0.1 s, the time between two checks, so a row's state has time to take
        // effect before it is read.
        for (int tick = 0; tick < 6; ++tick) {
            if (c.moving) x += 0.25f;  // exact in binary, so "exactly 6 away" is exact
            platformObject.GetTransform().SetPosition({x, 0, 0});
            Vec3 at = c.hero;
            at.x += x;  // keep the distance while the platform moves
            hero.GetTransform().SetPosition(at);
            Step();
        }
        EXPECT_FLOAT_EQ(LoopGain(loop), c.heard);
        EXPECT_FLOAT_EQ(helper.lastPos.x, x);
    }
}

TEST_F(SoundHelpersTest, AMovingPlatformChecksTenTimesASecond) {
    AddHero({1, 0, 0});
    platform::SceneObject& platformObject = GetScene().CreateObject("platform");
    auto& helper = platformObject.AddComponent<PlaySoundWhenObjMovingHelper>();
    helper.movingSound = MakeAudioClip("gears", 2.0f);
    Step();
    // The platform moves just once. The later check can notice it only because it compares with
    // the position of an earlier check, not with that of the previous frame.
    platformObject.GetTransform().SetPosition({0.5f, 0, 0});
    Step(3);  // 0.05 s: not checked yet
    EXPECT_FLOAT_EQ(LoopGain(helper.soundScr.Get()), 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(LoopGain(helper.soundScr.Get()), 0.6f);
}

TEST_F(SoundHelpersTest, ANearbyLoopMeasuresTheDistanceIn3D) {
    platform::SceneObject& hero = AddHero({0, 0, 10});
    auto& helper = GetScene().CreateObject("waterfall").AddComponent<PlaySoundWhenPlayerInRange>();
    helper.movingSound = MakeAudioClip("water", 4.0f);
    helper.volume = 0.8f;
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(LoopGain(helper.soundScr.Get()), 0.0f) << "10 away in depth";
    hero.GetTransform().SetPosition({3, 4, 0});
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(LoopGain(helper.soundScr.Get()), 0.8f);
    // The distance is the root of 9 + 16 + 11.02, about 6.002, just past the limit. Without the
    // depth it would be 5 and the loop would still be heard.
    hero.GetTransform().SetPosition({3, 4, 3.32f});
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(LoopGain(helper.soundScr.Get()), 0.0f) << "6.0 away in 3D";
}

TEST_F(SoundHelpersTest, WithoutAHeroTheLoopsStaySilent) {
    platform::SceneObject& platformObject = GetScene().CreateObject("platform");
    auto& moving = platformObject.AddComponent<PlaySoundWhenObjMovingHelper>();
    moving.movingSound = MakeAudioClip("gears", 2.0f);
    auto& near = platformObject.AddComponent<PlaySoundWhenPlayerInRange>();
    near.movingSound = MakeAudioClip("hum", 2.0f);
    // Twenty ticks with movement in each cover several checks, so it is the absence of a hero that
    // keeps both loops silent, not a lack of motion or time.
    for (int i = 0; i < 20; ++i) {
        platformObject.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_FLOAT_EQ(LoopGain(moving.soundScr.Get()), 0.0f);
    EXPECT_FLOAT_EQ(LoopGain(near.soundScr.Get()), 0.0f);
}

TEST_F(SoundHelpersTest, TheMusicTriggerChangesTheMusicOnceAndOnlyForTheHero) {
    SoundManager& sound = AddSoundManager();
    SoundManager::PlayMusic(MakeAudioClip("level", 60.0f), false);
    auto& trigger = GetScene().CreateObject("music zone").AddComponent<ChangeGameMusic>();
    trigger.gameMusic = MakeAudioClip("boss", 60.0f);
    platform::SceneObject& crate = GetScene().CreateObject("crate");
    platform::SceneObject& hero = AddHero({0, 0, 0});

    // The crate carries no hero component, so touching it must not use up the trigger's single
    // change.
    trigger.Touched(crate);
    EXPECT_FALSE(trigger.isWorked);
    trigger.Touched(hero);
    Step();
    EXPECT_TRUE(trigger.isWorked);
    ASSERT_EQ(On(sound.musicAudio.Get()).size(), 1u);
    EXPECT_EQ(On(sound.musicAudio.Get())[0]->clip, "boss");
    EXPECT_TRUE(sound.musicAudio->loop);

    // Other music is started in between, so a second change by the trigger would show as "boss" in
    // place of "calm".
    SoundManager::PlayMusic(MakeAudioClip("calm", 60.0f), false);
    trigger.Touched(hero);
    Step();
    EXPECT_EQ(On(sound.musicAudio.Get())[0]->clip, "calm");
    EXPECT_EQ(Logged().Count("assign new clip boss"), 1);
}

TEST_F(SoundHelpersTest, TheMusicTriggerHearsTriggerContacts) {
    AddSoundManager();
    auto& trigger = GetScene().CreateObject("music zone").AddComponent<ChangeGameMusic>();
    trigger.gameMusic = MakeAudioClip("boss", 60.0f);
    platform::SceneObject& hero = AddHero({0, 0, 0});
    platform::Collider& body = hero.AddComponent<platform::BoxCollider>();
    // The contact callback receives the collider and has to find the hero through the object that
    // owns it, ending in the same state as a direct Touched call.
    trigger.OnTriggerBegin(body);
    EXPECT_TRUE(trigger.isWorked);
}

TEST_F(SoundHelpersTest, APositionalLoopStartsOnItsOwnSource) {
    platform::SceneObject& torch = GetScene().CreateObject("torch");
    platform::AudioSource& source = torch.AddComponent<platform::AudioSource>();
    source.loop = true;
    auto& sound = torch.AddComponent<Sound3DObject>();
    sound.loop3DSound = MakeAudioClip("fire", 1.0f);
    Step();
    EXPECT_EQ(sound.ascr.Get(), &source);
    ASSERT_EQ(On(&source).size(), 1u);
    EXPECT_EQ(On(&source)[0]->clip, "fire");

    // An object without a source gets a log message that names it, and the frame goes on.
    GetScene().CreateObject("bare").AddComponent<Sound3DObject>();
    Step();
    EXPECT_TRUE(Logged().Contains("Sound3DObject on \"bare\": no audio source"));
}

}  // namespace
}  // namespace audio_testing
