#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/time/block_pool.h"

namespace platform {

/// Shared between an object and every `Ref` to it; cleared the moment the object is destroyed.
struct Liveness {
    bool alive = true;
};

/// Anything a `Ref` can point at: scene objects and behaviours.
class Referenceable {
public:
    // Tokens come from the block pool: objects and behaviours are made all game long.
    Referenceable() : m_liveness(std::allocate_shared<Liveness>(detail::BlockPoolAllocator<Liveness>{})) {}
    Referenceable(const Referenceable&) = delete;
    // Scene objects and behaviours are made and dropped all game long (every shot, every effect):
    // their memory comes from the block pool, by size class. Deletes through the virtual
    // destructor hand the most derived class's size back.
    static void* operator new(std::size_t size) { return detail::BlockPoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::BlockPoolFree(block, size);
    }
    Referenceable& operator=(const Referenceable&) = delete;
    virtual ~Referenceable() { m_liveness->alive = false; }

    /// False from the moment a destroy is requested (the teardown hooks may still be pending).
    [[nodiscard]] bool IsAlive() const { return m_liveness->alive; }
    [[nodiscard]] const std::shared_ptr<Liveness>& LivenessToken() const { return m_liveness; }

protected:
    void MarkDead() { m_liveness->alive = false; }

private:
    std::shared_ptr<Liveness> m_liveness;
};

/// A reference to a scene object or behaviour that tests as absent once its target is destroyed,
/// explicitly or with its scene. Never dangles: the target's memory is only read while it is alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: a null Ref reads naturally
    Ref(T* target) { Reset(target); }  // NOLINT: implicit from a live pointer
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other) {  // NOLINT: upcasts are implicit like pointers
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        m_target = target;
        m_liveness = nullptr;
        if (!target) return;
        // Interfaces (ICanTakeDamage, ...) reach their object's token through a cross-cast.
        const Referenceable* r = nullptr;
        if constexpr (std::is_base_of_v<Referenceable, T>) {
            r = static_cast<const Referenceable*>(target);
        } else {
            r = dynamic_cast<const Referenceable*>(target);
        }
        if (r)
            m_liveness = r->LivenessToken();
        else
            m_target = nullptr;
    }

    /// The target, or null when absent or destroyed.
    [[nodiscard]] T* Get() const { return (m_liveness && m_liveness->alive) ? m_target : nullptr; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    [[nodiscard]] bool operator==(const Ref& o) const { return Get() == o.Get(); }
    [[nodiscard]] bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_target = nullptr;
    std::shared_ptr<Liveness> m_liveness;
};

}  // namespace platform
