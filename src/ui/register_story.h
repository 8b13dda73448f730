#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the conversation, tutorial and sign classes and the scripted-scene notices.
void RegisterStoryTypes(platform::TypeRegistry& registry);
