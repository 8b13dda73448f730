#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
class Slider;
class Text;
}  // namespace platform

class TextTyper;

/// One page of a story comic. A page is an object of its own (designer fields hold no records):
/// its text, whether the music stops from this page on, the picture it shows and its sound.
class SceneData final : public platform::Behaviour {
public:
    std::string message;
    bool stopBackgroundMusic = false;
    platform::Ref<platform::SceneObject> activeObj;
    platform::AudioClipRef sound;

    static void Describe(platform::TypeInfo<SceneData>& type);
};

/// A story scene: after `delay` seconds the pages follow one another (their text typed, their
/// picture shown), 11 seconds each in the opening story "story begin game" and 15 elsewhere; then
/// the screen fades to black and the next scene loads (the opening story), or the rate question
/// opens and the next scene loads 62 seconds later unless a button loads it first.
class StoryComic final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> video1;
    platform::Ref<platform::SceneObject> video2;
    platform::Ref<platform::SceneObject> rateus;
    platform::Ref<platform::AnimatorComponent> anim;
    platform::Ref<TextTyper> textTyper;
    platform::Ref<platform::SceneObject> textObj;
    std::string animNextScene = "next";
    float delay = 1.0f;
    std::string nextSceneName = "MainMenu";
    platform::Ref<platform::SceneObject> LoadingObj;
    /// The story scene's name, taken on the first frame.
    std::string current;
    std::vector<platform::Ref<SceneData>> sceneDatas;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    static void Describe(platform::TypeInfo<StoryComic>& type);

    void enablerateus();
    void OnRateUs();
    /// Both load the next scene behind the loading screen (once).
    void VideoPlayer2();
    void OnMainMenuClick();
    /// Ends the pages at once and loads the next scene.
    void Skip();

    /// Index of the page shown, -1 before the first.
    [[nodiscard]] int Page() const { return m_page; }

protected:
    void OnFirstFrame() override;
    /// Escape and Backspace (the pad's B) skip, as the Skip button does.
    void OnUpdate() override;

private:
    platform::Sequence Pages();
    void LoadNext();

    platform::SequenceHandle m_pages;
    int m_page = -1;
    bool m_loading = false;
};
