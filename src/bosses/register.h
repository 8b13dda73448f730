/*
 * Declares the boss registration entry point, with the registry only forward-declared.
 */
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterBossTypes(platform::TypeRegistry& registry);
