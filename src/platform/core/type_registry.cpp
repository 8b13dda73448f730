/*
 * Looks up behaviour classes by name or C++ type, finds their operations and fields along the
 * `base` chain, and converts arguments to the kind an operation takes. Descriptions live on the
 * heap in `m_types`; both maps and the `base` links are raw pointers to them. A caller finds a
 * TypeDesc, then an OpDesc, and runs ConvertArg with its `arg` before `call`, because `call` reads
 * the variant with std::get, which throws if another alternative is held.
 */
#include "platform/core/type_registry.h"

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace platform {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "none";
}

bool ConvertArg(const OpArg& in, ArgKind want, OpArg& out) {
    switch (want) {
        case ArgKind::None:
            // Accepts any input and drops it, so an operation without an argument can be called
            // with one.
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) {
                out = *i;
                return true;
            }
            if (auto* f = std::get_if<float>(&in)) {
                // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
                out = static_cast<int>(*f);
                return true;
            }
            if (auto* b = std::get_if<bool>(&in)) {
                out = *b ? 1 : 0;
                return true;
            }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) {
                out = *f;
                return true;
            }
            if (auto* i = std::get_if<int>(&in)) {
                out = static_cast<float>(*i);
                return true;
            }
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&in)) {
                out = *b;
                return true;
            }
            // Any non-zero int is true, so -1 and 2 both are. A float is refused here.
            if (auto* i = std::get_if<int>(&in)) {
                out = *i != 0;
                return true;
            }
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&in)) {
                out = *s;
                return true;
            }
            return false;
        case ArgKind::Object:
            if (auto* o = std::get_if<SceneObject*>(&in)) {
                out = *o;
                return true;
            }
            if (std::holds_alternative<std::monostate>(in)) {
                // An empty argument stands for "no object". The cast selects the SceneObject*
                // alternative, which the operation's std::get needs.
                out = static_cast<SceneObject*>(nullptr);
                return true;
            }
            return false;
    }
    return false;
}

const OpDesc* TypeDesc::FindOp(std::string_view opName) const {
    // Starts at the most derived class, so its operation hides one of the same name in a base.
    for (const TypeDesc* t = this; t; t = t->base) {
        for (const OpDesc& op : t->ops) {
            if (op.name == opName) return &op;
        }
    }
    return nullptr;
}

const FieldDesc* TypeDesc::FindField(std::string_view fieldName) const {
    for (const TypeDesc* t = this; t; t = t->base) {
        for (const FieldDesc& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

std::vector<const FieldDesc*> TypeDesc::AllFields() const {
    std::vector<const TypeDesc*> chain;
    for (const TypeDesc* t = this; t; t = t->base)
        chain.push_back(t);
    std::vector<const FieldDesc*> out;
    // Walks the chain backwards: for B derived from A it holds {B, A}, and A's fields come out
    // first. A name declared in both is listed twice, while FindField returns only B's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldDesc& f : (*it)->fields)
            out.push_back(&f);
    }
    return out;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// Adds the new description to `m_byType` but not `m_byName`, so later calls return the same one,
// yet it can't be found by name or listed by Names.
const TypeDesc& TypeRegistry::FindOrAnonymous(std::type_index type) {
    if (const TypeDesc* d = Find(type)) return *d;
    auto desc = std::make_unique<TypeDesc>();
    desc->name = type.name();
    desc->type = type;
    // Taken before the move; the object stays put on the heap when `m_types` grows.
    TypeDesc& ref = *desc;
    m_byType[type] = &ref;
    m_types.push_back(std::move(desc));
    return ref;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, desc] : m_byName)
        out.push_back(name);
    return out;
}

TypeDesc& TypeRegistry::Add(std::unique_ptr<TypeDesc> desc) {
    TypeDesc& ref = *desc;
    // A repeated name now leads to the newer description. The older one stays in `m_types`, so
    // pointers to it remain valid.
    m_byName[ref.name] = &ref;
    m_byType[ref.type] = &ref;
    m_types.push_back(std::move(desc));
    return ref;
}

namespace detail {
void* BehaviourOnObject(SceneObject* target, const std::function<bool(Behaviour*)>& match) {
    if (!target) return nullptr;
    for (Behaviour* b : target->Behaviours()) {
        // The pointer is erased as a Behaviour*, so the caller must cast it back to exactly that
        // before any dynamic_cast to the target class.
        if (match(b)) return b;
    }
    return nullptr;
}
}  // namespace detail

}  // namespace platform
