/*
 * Ties each menu class to a text name in the type registry. Every name is spelled exactly like its
 * C++ class, the lower-case ones included, so renaming a class does not change its string by
 * itself.
 */
#include "menus/register.h"

#include "menus/main_menu_home_scene.h"
#include "menus/scene_loaders.h"
#include "menus/story_comic.h"
#include "platform/core/type_registry.h"

void RegisterMenuTypes(platform::TypeRegistry& registry) {
    registry.Register<MainMenuHomeScene>("MainMenuHomeScene");
    registry.Register<MainMenuPanel>("MainMenuPanel");
    registry.Register<splashscreen>("splashscreen");
    registry.Register<start>("start");
    registry.Register<FlashScene>("FlashScene");
    registry.Register<OpenScene>("OpenScene");
    registry.Register<quitbutton>("quitbutton");
    registry.Register<rateus>("rateus");
    registry.Register<ResolutionHandler>("ResolutionHandler");
    registry.Register<SceneData>("SceneData");
    registry.Register<StoryComic>("StoryComic");
}
