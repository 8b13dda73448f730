#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

/// The splash: on its first frame schedules `loadscene` in 7 seconds, which opens "StartScene".
class splashscreen final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<splashscreen>& type);
    void loadscene();

protected:
    void OnFirstFrame() override;
};

/// The start scene's button: opens "Logo Scene" at once.
class start final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<start>& type);
    void onbuttonclick();
};

/// Waits `delay` seconds, then loads `sceneLoad` behind the loading bar. Until the first main menu
/// of the installation has opened (the store is not initialised yet), `sceneLoadOnFirstRun` is
/// loaded instead when it is set: the opening story plays once, later launches go to the menu.
class FlashScene final : public platform::Behaviour {
public:
    std::string sceneLoad = "scene name";
    std::string sceneLoadOnFirstRun;
    float delay = 2.0f;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    static void Describe(platform::TypeInfo<FlashScene>& type);
    /// The scene this loader goes to now.
    [[nodiscard]] std::string Target() const;

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence WaitAndLoad();
};

/// A button that opens a scene through the main menu's loading screen, with no level number (a
/// level scene opened this way says "TEST GAMEPLAY").
class OpenScene final : public platform::Behaviour {
public:
    std::string sceneName = "scene name";

    static void Describe(platform::TypeInfo<OpenScene>& type);
    void Open();
};

/// A button that ends the application.
class quitbutton final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<quitbutton>& type);
    void closbuttton();
};

/// A button that opens the game's store page.
class rateus final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<rateus>& type);
    void rateuss();
};

/// Scales `ResolutionObject` to the screen's shape: aspect / 2.6 on every axis, logged, each time
/// it is enabled (a 2340 x 1080 phone gives about 0.83).
class ResolutionHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> ResolutionObject;

    static void Describe(platform::TypeInfo<ResolutionHandler>& type);

protected:
    void OnEnable() override;
};
