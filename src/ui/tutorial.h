#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"

namespace platform {
class Image;
}

/// The picture tutorial panel: shows a picture over the level and stops the game clock until the
/// player closes it (the close button or Return).
class Tutorial final : public platform::Behaviour {
public:
    /// Registered on the first frame.
    static inline platform::Ref<Tutorial> Instance;

    platform::Ref<platform::Image> ImageTut;
    platform::Ref<platform::SceneObject> Panel;
    platform::AudioClipRef sound;

    static void Describe(platform::TypeInfo<Tutorial>& type);

    void Open(const platform::SpriteRef& image);
    void Close();
    [[nodiscard]] bool IsOpen() const;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// A trigger area that opens the tutorial panel with its picture the first time the hero walks in.
class TutorialFlag final : public platform::Behaviour {
public:
    platform::SpriteRef tutorialSprite;

    static void Describe(platform::TypeInfo<TutorialFlag>& type);

protected:
    void OnTriggerBegin(platform::Collider& other) override;
};
