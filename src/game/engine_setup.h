#pragma once

#include <filesystem>

namespace platform {
class Engine;
class TypeRegistry;
}  // namespace platform

/// Every class the game's content can name: the engine rooms' components, then the game's own.
void RegisterAllTypes(platform::TypeRegistry& types);
/// The engine rooms' components alone (tests that register the game's classes themselves).
void RegisterEngineTypes(platform::TypeRegistry& types);

/// The libraries content loading resolves names through (sprites, sound clips, animation
/// controllers), read from `content`, and their resolvers. Call once, before loading content.
void InstallContentLibraries(platform::Engine& engine, const std::filesystem::path& content);
