/*
 * Plays a comic as one timed sequence, Pages(), which types each page's text, triggers its
 * animation and sound and shows its picture. The end of the pages, the 62-second timer, the menu
 * button and a skip all lead to LoadNext(), where m_loading lets just the first of them start the
 * load. The scene's own name, kept in current, selects both the page time and the ending.
 */
#include "menus/story_comic.h"

#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/black_screen_ui.h"
#include "ui/loading_sequence.h"
#include "ui/text_typer.h"

namespace {

// Compared with the scene's name: if the two stop matching, the opening story gets 15-second pages
// and ends on the rate question.
constexpr const char* kOpeningStory = "story begin game";

// An empty reference is skipped, so scenes may leave optional objects unset.
void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SceneData::Describe(platform::TypeInfo<SceneData>& type) {
    type.Field("message", &SceneData::message)
        .Field("stopBackgroundMusic", &SceneData::stopBackgroundMusic)
        .Field("activeObj", &SceneData::activeObj)
        .Field("sound", &SceneData::sound);
}

void StoryComic::Describe(platform::TypeInfo<StoryComic>& type) {
    type.Field("video1", &StoryComic::video1)
        .Field("video2", &StoryComic::video2)
        .Field("rateus", &StoryComic::rateus)
        .Field("anim", &StoryComic::anim)
        .Field("textTyper", &StoryComic::textTyper)
        .Field("textObj", &StoryComic::textObj)
        .Field("animNextScene", &StoryComic::animNextScene)
        .Field("delay", &StoryComic::delay)
        .Field("nextSceneName", &StoryComic::nextSceneName)
        .Field("LoadingObj", &StoryComic::LoadingObj)
        .Field("sceneDatas", &StoryComic::sceneDatas)
        .Field("slider", &StoryComic::slider)
        .Field("progressText", &StoryComic::progressText)
        .Op("enablerateus", &StoryComic::enablerateus)
        .Op("OnRateUs", &StoryComic::OnRateUs)
        .Op("VideoPlayer2", &StoryComic::VideoPlayer2)
        .Op("OnMainMenuClick", &StoryComic::OnMainMenuClick)
        .Op("Skip", &StoryComic::Skip);
}

void StoryComic::OnFirstFrame() {
    // The handle is kept so that Skip() can stop the pages midway.
    m_pages = StartSequence(Pages());
}

void StoryComic::OnUpdate() {
    const platform::Input& input = GetInput();
    if (!m_loading && (input.GetKeyDown(platform::Key::Escape) || input.GetKeyDown(platform::Key::Backspace)))
        Skip();
}

platform::Sequence StoryComic::Pages() {
    current = GetScene().Name();
    Show(textObj, false);
    Show(LoadingObj, false);
    co_await platform::WaitForSeconds{delay};
    Show(textObj, true);
    // The typer's first frame takes the box's own text; the pages' lines come after it.
    co_await platform::NextFrame{};
    // Three pages thus take 33 seconds in the opening story and 45 elsewhere.
    const float pageSeconds = current == kOpeningStory ? 11.0f : 15.0f;
    for (std::size_t i = 0; i < sceneDatas.size(); ++i) {
        m_page = static_cast<int>(i);
        if (const SceneData* page = sceneDatas[i].Get()) {
            if (TextTyper* typer = textTyper.Get()) typer->Reset(page->message);
            if (platform::AnimatorComponent* animator = anim.Get()) animator->SetTrigger(animNextScene);
            SoundManager::PlaySfx(page->sound);
            if (page->stopBackgroundMusic) {
                if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
            }
            Show(page->activeObj, true);
        }
        // Outside the null check, so an empty page entry still takes its full time while the
        // previous page stays up.
        co_await platform::WaitForSeconds{pageSeconds};
    }
    if (BlackScreenUI* black = BlackScreenUI::instance.Get()) {
        black->Show(2.0f);
        co_await platform::WaitForSeconds{2.0f};
    }
    // Scheduled before enablerateus(), because in the opening story that call goes straight to
    // LoadNext(), which cancels the timer.
    Invoke("VideoPlayer2", 62.0f);
    enablerateus();
}

void StoryComic::enablerateus() {
    if (current == kOpeningStory) {
        LoadNext();
    } else {
        Show(rateus, true);
    }
}

// Swaps the objects without loading anything; the pending VideoPlayer2 call still moves the story
// on.
void StoryComic::OnRateUs() {
    Show(rateus, false);
    Show(video2, true);
    Show(video1, false);
}

void StoryComic::VideoPlayer2() {
    LoadNext();
}

void StoryComic::OnMainMenuClick() {
    LoadNext();
}

void StoryComic::Skip() {
    // Stopped first, or the pages would keep typing and playing sounds behind the loading screen.
    StopSequence(m_pages);
    LoadNext();
}

void StoryComic::LoadNext() {
    if (m_loading) return;
    // Not cleared again in this class: once a load has begun, later clicks, keys and timers do
    // nothing.
    m_loading = true;
    CancelInvoke("VideoPlayer2");
    Show(LoadingObj, true);
    StartSequence(LoadingSequence(&GetEngine(), nextSceneName, slider, progressText));
}
