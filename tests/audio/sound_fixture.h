#pragma once

#include <string>

#include "audio/register.h"
#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace audio_testing {

/// Stands in for the hero: the sound helpers know it by the registered name "Player".
class FakeHero final : public platform::Behaviour {};

/// A headless engine with the sound classes registered (scheduled checks call them by name), the
/// recording backend, the switches at their launch values and a
/// stand-in hero class.
class SoundFixture : public platform::testing::EngineFixture {
protected:
    SoundFixture() : audio(*platform::AudioService::Of(engine).Null()) {
        RegisterAudioGameTypes(engine.Types());
        engine.Types().Register<FakeHero>("Player");
        GlobalValue::isSound = true;
        GlobalValue::isMusic = true;
        GlobalValue::levelPlaying = -1;
    }

    SoundManager& AddSoundManager(const std::string& name = "SoundManager") {
        return GetScene().CreateObject(name).AddComponent<SoundManager>();
    }
    platform::SceneObject& AddHero(platform::Vec3 at) {
        platform::SceneObject& hero = GetScene().CreateObject("Hero");
        hero.AddComponent<FakeHero>();
        hero.GetTransform().SetPosition(at);
        return hero;
    }
    /// The voices the source plays now.
    [[nodiscard]] std::vector<const platform::NullAudioBackend::VoiceRecord*> On(
        const platform::AudioSource* source) const {
        return source ? audio.PlayingOn(source->SourceId())
                      : std::vector<const platform::NullAudioBackend::VoiceRecord*>{};
    }

    platform::NullAudioBackend& audio;
};

}  // namespace audio_testing
