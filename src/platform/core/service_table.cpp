#include "platform/core/service_table.h"

#include <atomic>

namespace platform {

std::size_t detail::NewServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void ServiceTable::Put(std::type_index type, std::size_t slot, std::shared_ptr<void> service, bool owned) {
    if (slot >= m_bySlot.size()) m_bySlot.resize(slot + 1, nullptr);
    // Set before the map entry: a replaced service, destroyed by the assignment, already finds the
    // new one there, as it would through the map.
    m_bySlot[slot] = service.get();
    m_services[type] = std::move(service);
    if (owned) m_order.push_back({type, slot});
}

void ServiceTable::TearDown() {
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        // Gone from lookups before its destructor runs, as the map unlinks an entry before freeing it.
        m_bySlot[it->slot] = nullptr;
        m_services.erase(it->type);
    }
    m_order.clear();
}

}  // namespace platform
