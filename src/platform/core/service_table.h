#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

namespace detail {
std::size_t NewServiceSlot();
}  // namespace detail

/// A small number of its own for each service type, handed out on the type's first lookup.
template <class T>
[[nodiscard]] std::size_t ServiceSlot() {
    static const std::size_t slot = detail::NewServiceSlot();
    return slot;
}

/// Services by exact type, as the engine and each scene keep them. The game looks services up many
/// times a frame, so beside the map that owns them a table indexed by the type's slot answers
/// lookups without comparing type names.
class ServiceTable {
public:
    ServiceTable() = default;
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    /// Adds or replaces the service of `type` (whose slot is `slot`). Owned ones are destroyed by
    /// TearDown, newest first.
    void Put(std::type_index type, std::size_t slot, std::shared_ptr<void> service, bool owned);
    template <class T>
    [[nodiscard]] T* Find() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < m_bySlot.size() ? static_cast<T*>(m_bySlot[slot]) : nullptr;
    }
    /// Destroys the owned services newest first: each still finds the older ones while it goes.
    void TearDown();

private:
    struct Owned {
        std::type_index type;
        std::size_t slot;
    };
    std::map<std::type_index, std::shared_ptr<void>> m_services;
    std::vector<Owned> m_order;
    std::vector<void*> m_bySlot;  // what m_services holds, by slot; null where it holds nothing
};

}  // namespace platform
