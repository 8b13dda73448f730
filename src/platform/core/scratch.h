#pragma once

#include <memory>
#include <vector>

namespace platform {

/// A vector borrowed from a per-thread pool for one scope and handed back, emptied but with its
/// capacity, when the scope ends. Nested and re-entrant users each get their own, and once the pool
/// is warm no borrowing allocates: for working lists of code that runs every tick.
template <class T>
class Scratch final {
public:
    Scratch() {
        auto& pool = Pool();
        if (pool.empty()) {
            m_list = std::make_unique<std::vector<T>>();
        } else {
            m_list = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch() {
        m_list->clear();
        // Handing back may allocate; a lost buffer is only a missed reuse.
        try {
            Pool().push_back(std::move(m_list));
        } catch (...) {
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    [[nodiscard]] std::vector<T>& operator*() const { return *m_list; }
    [[nodiscard]] std::vector<T>* operator->() const { return m_list.get(); }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        thread_local std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }

    std::unique_ptr<std::vector<T>> m_list;
};

}  // namespace platform
