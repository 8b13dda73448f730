/*
 * Builds live objects from a loaded JSON template into a root supplied by the caller. The object
 * tree is written first while references collect in a BuildScope, and they are resolved only if
 * the tree added no errors.
 */
#include "platform/data/detail/json_template.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scratch.h"
#include "platform/data/resource_resolvers.h"
#include "platform/data/resources.h"

namespace platform::data_detail {

// "enemies/Bat" gives "Bat"; a name without a slash is returned whole.
std::string LastPart(std::string_view name) {
    const auto cut = name.rfind('/');
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

void JsonTemplate::BuildInto(SceneObject& root, std::vector<ContentError>& errors) const {
    if (!Ready()) {
        errors.push_back({File(), "", "template \"" + Name() + "\" is not loaded (see its errors)"});
        return;
    }
    // Compared by count, because the caller's list may already hold errors from elsewhere.
    const std::size_t before = errors.size();
    BuildScope scope;
    // Every copy of a template builds one scope: its root list borrows a pooled buffer.
    const Scratch<SceneObject*> roots;
    scope.roots.swap(*roots);
    scope.roots.push_back(&root);
    WriteContext context{root.GetScene().GetEngine().Service<ResourceResolvers>(),
                         root.GetScene().GetEngine().Service<Resources>(), scope.refs, errors, File()};
    BuildObject(m_blueprint, root, scope, context);
    if (!m_blueprint.name) root.SetName(LastPart(Name()));
    if (errors.size() == before) ResolveRefs(scope, File(), errors);
    // Swapping back returns the buffer to the pooled holder.
    scope.roots.swap(*roots);
}

}  // namespace platform::data_detail
