#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scratch.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;
namespace detail {
struct PhysicsBody;
}

/// A node of the scene: a name, a tag, a layer, an active flag, a transform, behaviours and
/// children. Created and owned by its scene (`Scene::CreateObject`, copies of templates).
class SceneObject final : public Referenceable {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    [[nodiscard]] Scene& GetScene() const { return *m_scene; }
    [[nodiscard]] Transform& GetTransform() { return m_transform; }
    [[nodiscard]] const Transform& GetTransform() const { return m_transform; }

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Collision layer, 0..31.
    [[nodiscard]] int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// The object's own active flag.
    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every ancestor active, and not destroyed.
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeInHierarchy && !m_destroyed; }
    /// Activating runs creation hooks (first time) and enable hooks down the tree; deactivating
    /// runs disable hooks, stops the sequences of every behaviour below and removes colliders.
    void SetActive(bool active);
    /// Destroy requested: already absent from finds, references and physics.
    [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }

    [[nodiscard]] SceneObject* Parent() const;
    [[nodiscard]] std::vector<SceneObject*> Children() const;
    /// Re-parents; see Transform::SetParent.
    void SetParent(SceneObject* parent, bool keepWorld = true);

    /// Adds a behaviour of type T. On an active object (outside a scene build) its creation and
    /// enable hooks run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        Attach(std::move(b), typeid(T));
        return ref;
    }
    /// Adds a behaviour created from a registered class description.
    Behaviour& AddComponent(std::unique_ptr<Behaviour> behaviour, std::type_index type);

    /// Live behaviours on this object, in the order they were added.
    [[nodiscard]] std::vector<Behaviour*> Behaviours() const;
    /// Whether any live behaviour on this object passes `test` (which must not add or destroy any).
    template <class Test>
    [[nodiscard]] bool AnyBehaviour(Test test) const {
        for (const auto& b : m_behaviours) {
            if (!b->m_destroyed && test(*b)) return true;
        }
        return false;
    }

    /// The first behaviour on THIS object that is (or derives from, or implements) T.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& b : m_behaviours) {
            if (b->m_destroyed) continue;
            if (auto* t = As<T>(b.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    /// GetComponents<T>() added to the end of `out`, without a list of its own.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& b : m_behaviours) {
            if (b->m_destroyed) continue;
            if (auto* t = As<T>(b.get())) out.push_back(t);
        }
    }
    /// This object first, then its descendants depth-first. Inactive ones only if asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (m_destroyed || (!includeInactive && !ActiveInHierarchy())) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        // The transform's own list: a destroyed child finds nothing anyway.
        for (const Transform* c : m_transform.Children()) {
            if (T* t = c->Object().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    /// Calls the named operation on every behaviour of this object that has it, disabled ones
    /// included. With `requireReceiver`, no receiver logs an error.
    /// Returns how many behaviours received it.
    int SendMessage(std::string_view operation, const OpArg& arg = {}, bool requireReceiver = false);

    /// Rises whenever a behaviour is added or destroyed, an object destroyed or a parent link
    /// changed, anywhere (one counter for the process), so a search up or down the hierarchy can be
    /// kept until any of that happens.
    [[nodiscard]] static std::uint64_t StructureVersion() { return s_structureVersion; }

    // Engine only.
    void OnParentChanged();
    static void NoteStructureChanged() { ++s_structureVersion; }
    /// The object's body in its scene's physics world, or null: set and cleared by the world alone,
    /// so that its walks over moved transforms reach a body without a look-up.
    [[nodiscard]] detail::PhysicsBody* PhysicsBodyLink() const { return m_physicsBody; }
    void SetPhysicsBodyLink(detail::PhysicsBody* body) { m_physicsBody = body; }

private:
    friend class Scene;
    friend class Behaviour;
    /// `behaviour` as a T, or null. Nothing derives from a final class, so comparing the dynamic
    /// type answers as a cast would, for a fraction of the price of a cast that fails (which walks
    /// the whole class tree); the game asks for final classes many times a frame.
    template <class T>
    static T* As(Behaviour* behaviour) {
        if constexpr (std::is_final_v<T> && requires(Behaviour * b) { static_cast<T*>(b); }) {
            return typeid(*behaviour) == typeid(T) ? static_cast<T*>(behaviour) : nullptr;
        } else {
            return dynamic_cast<T*>(behaviour);
        }
    }
    void Attach(std::unique_ptr<Behaviour> behaviour, std::type_index type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (m_destroyed || (!includeInactive && !ActiveInHierarchy())) return;
        for (const auto& b : m_behaviours) {
            if (b->m_destroyed) continue;
            if (auto* t = As<T>(b.get())) out.push_back(t);
        }
        for (const Transform* c : m_transform.Children())
            c->Object().CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActiveInHierarchy(std::vector<SceneObject*>& turnedOn, std::vector<SceneObject*>& turnedOff);

    static inline std::uint64_t s_structureVersion = 1;  // 0 is never current

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_survivesLoad = false;
    std::uint64_t m_serial = 0;
    detail::PhysicsBody* m_physicsBody = nullptr;
    Transform m_transform{*this};
    // From the block pool like the behaviours themselves: a copy made from a template fills a new list.
    std::vector<std::unique_ptr<Behaviour>, detail::BlockPoolAllocator<std::unique_ptr<Behaviour>>>
        m_behaviours;
};

template <class T>
T* Behaviour::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
std::vector<T*> Behaviour::GetComponents() const {
    return m_object->GetComponents<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Behaviour::GetComponentInParent() const {
    return m_object->GetComponentInParent<T>();
}

/// The live behaviours of an object as they were when it was made, in the order they were added:
/// safe to walk while receivers add or destroy behaviours. The list's buffer comes from a pool and
/// goes back to it, so a warm pool allocates nothing.
class BehaviourSnapshot final {
public:
    explicit BehaviourSnapshot(const SceneObject& object);

    [[nodiscard]] std::vector<Behaviour*>::const_iterator begin() const { return m_list->begin(); }
    [[nodiscard]] std::vector<Behaviour*>::const_iterator end() const { return m_list->end(); }

private:
    Scratch<Behaviour*> m_list;
};

}  // namespace platform
