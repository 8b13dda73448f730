/*
 * Registers the component classes that content can name and installs the libraries that turn
 * resource names into sprites, sound clips and animation controllers. Registration only fills the
 * given registry and needs no engine. Installation hangs the libraries on an engine as services,
 * then connects one resolver for each of the three resource kinds.
 */
#include "game/engine_setup.h"

#include <memory>

#include "game/register_all.h"
#include "platform/anim/animator_component.h"
#include "platform/anim/controller_library.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/register.h"
#include "platform/core/engine.h"
#include "platform/data/register.h"
#include "platform/data/resource_resolvers.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "platform/render/sprite_frame_presenter.h"
#include "platform/render/sprite_library.h"
#include "platform/services/register.h"
#include "platform/ui/register.h"

void RegisterAllTypes(platform::TypeRegistry& types) {
    RegisterEngineTypes(types);
    RegisterGameTypes(types);
}

void RegisterEngineTypes(platform::TypeRegistry& types) {
    platform::RegisterPhysicsTypes(types);
    platform::RegisterRenderTypes(types);
    platform::RegisterServicesTypes(types);
    platform::RegisterAnimTypes(types);
    platform::RegisterAudioTypes(types);
    platform::RegisterDataTypes(types);
    platform::RegisterUiWidgetTypes(types);
}

void InstallContentLibraries(platform::Engine& engine, const std::filesystem::path& content) {
    platform::Log& log = engine.GetLog();
    // The engine takes ownership through the unique_ptr; the reference it hands back lets the
    // folder be loaded and the presenter be built on this same library.
    platform::SpriteLibrary& sprites = engine.SetService(std::make_unique<platform::SpriteLibrary>());
    sprites.LoadFolder(content / "art", &log);
    // The explicit type argument files the presenter under its base interface; deduction would use
    // SpriteFramePresenter instead.
    engine.SetService<platform::FramePresenter>(std::make_unique<platform::SpriteFramePresenter>(sprites));
    platform::AudioLibrary::Of(engine).LoadFolder(content / "audio", &log);
    engine.SetService(std::make_unique<platform::AnimControllerLibrary>(content.string(), &log));
    // Connected last, when the sprite, audio and controller libraries are already in the engine
    // that each resolver is given.
    platform::ResourceResolvers& resolvers = platform::ResourceResolvers::Of(engine);
    resolvers.Set(platform::FieldKind::Sprite, platform::SpriteResolver(engine));
    resolvers.Set(platform::FieldKind::AudioClip, platform::AudioClipResolver(engine));
    resolvers.Set(platform::FieldKind::AnimController, platform::AnimControllerResolver(engine));
}
