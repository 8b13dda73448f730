#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "platform/core/type_registry.h"

namespace platform {

class Engine;

/// How content names become the resource handles of other rooms (sprites, audio clips, animation
/// controllers), without this room knowing their types. An engine service: the rooms that own
/// those handles register one resolver per field kind at start-up.
class ResourceResolvers final {
public:
    /// Sets the field at `field` (a handle of the kind's C++ type, as `FieldTraits` maps it) to the
    /// resource named `name`; false when there is none of that name. Called on the game thread
    /// while content loads.
    using Resolver = std::function<bool(std::string_view name, void* field)>;

    /// The engine's resolvers, created on first use. Legal at any time on the game thread.
    static ResourceResolvers& Of(Engine& engine);

    void Set(FieldKind kind, Resolver resolver) { m_resolvers[kind] = std::move(resolver); }
    /// Null when no room has registered one: names of that kind are then checked only for being
    /// strings, and the fields keep their defaults.
    [[nodiscard]] const Resolver* Find(FieldKind kind) const {
        auto it = m_resolvers.find(kind);
        return it == m_resolvers.end() ? nullptr : &it->second;
    }

private:
    std::map<FieldKind, Resolver> m_resolvers;
};

}  // namespace platform
