#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// One of a level's three hidden scrolls. Taking it records it for the level (when the game-wide
/// defaults exist) and gives coins and a life; a scroll recorded in an earlier run is removed when
/// the level starts and shown as taken.
class ScrollItem final : public platform::Behaviour, public IListener {
public:
    /// Which of the level's scrolls (1, 2 or 3).
    int ID = 1;
    platform::AudioClipRef sound;
    platform::TemplateRef effect;
    int giveLive = 1;
    int giveCoin = 100;
    bool isCollected = false;

    static void Describe(platform::TypeInfo<ScrollItem>& type);

    /// The hero calls it when it starts touching the scroll.
    void Collect();

    void IPlay() override;
};
