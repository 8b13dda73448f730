/*
 * Drives a loading screen during a background scene load: LoadingSequence polls the load once a
 * frame, LoadingShare rescales its progress, and LoadingPercent turns that into text.
 */
#include "ui/loading_sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

float LoadingShare(float progress) {
    // 0.45 gives 0.5, and anything from 0.9 up gives 1.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

std::string LoadingPercent(float share) {
    // 0.45 / 0.9 lands a hair under 0.5 in floats; it still reads 50%.
    return std::to_string(static_cast<int>(std::floor(share * 100.0f + 1e-3f))) + "%";
}

// The name and references are taken by value so that they live on in the suspended sequence; the
// engine is a plain pointer and must outlive it.
platform::Sequence LoadingSequence(platform::Engine* engine, std::string name,
                                   platform::Ref<platform::Slider> slider,
                                   platform::Ref<platform::Text> progressText) {
    if (engine->SceneIndex(name) < 0) {
        engine->GetLog().Error("cannot load the scene \"" + name +
                               "\": it is not in the build list (content/game.json /scenes)");
        co_return;
    }
    const platform::AsyncLoad load = engine->LoadSceneAsync(name);
    while (load.Valid() && !load.IsDone()) {
        const float share = LoadingShare(load.Progress());
        if (platform::Slider* bar = slider.Get()) bar->SetValue(share);
        if (platform::Text* text = progressText.Get()) text->text = LoadingPercent(share);
        co_await platform::NextFrame{};
    }
}
