#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/time/block_pool.h"

namespace platform {

class Sequence;

/// Awaitables for timed sequences: `co_await WaitForSeconds{0.5f};`
struct WaitForSeconds {
    float seconds;  ///< game time (scaled; frozen at time scale 0). <= 0 resumes on the next tick.
};
struct WaitForRealSeconds {
    float seconds;  ///< unscaled time; keeps running at time scale 0.
};
/// Resumes on the next tick, also at time scale 0.
struct NextFrame {};
/// Resumes after the late-frame hooks and rendering of the current tick.
struct WaitEndOfFrame {};
/// Checked once per tick (from the next tick on); resumes the first time it holds.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Checked once per tick (from the next tick on); resumes the first time it no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
};

namespace detail {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Child };

struct SequenceState;

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> condition;
    std::coroutine_handle<> child;  // a nested sequence that this one waits for
};

struct SequencePromise {
    WaitRequest request;
    std::exception_ptr exception;

    // Frames come from the sequence pool: a sequence started every few ticks costs no allocation.
    static void* operator new(std::size_t size) { return BlockPoolAllocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPoolFree(frame, size); }

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) {
        request = {WaitKind::GameSeconds, w.seconds, {}, {}};
        return {};
    }
    std::suspend_always await_transform(WaitForRealSeconds w) {
        request = {WaitKind::RealSeconds, w.seconds, {}, {}};
        return {};
    }
    std::suspend_always await_transform(NextFrame) {
        request = {WaitKind::NextFrame, 0.0f, {}, {}};
        return {};
    }
    std::suspend_always await_transform(WaitEndOfFrame) {
        request = {WaitKind::EndOfFrame, 0.0f, {}, {}};
        return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
        request = {WaitKind::Until, 0.0f, std::move(w.condition), {}};
        return {};
    }
    std::suspend_always await_transform(WaitWhile w) {
        request = {WaitKind::While, 0.0f, std::move(w.condition), {}};
        return {};
    }
    /// `co_await OtherSequence();` starts the other sequence under the same owner and resumes this
    /// one on the tick after it finishes.
    std::suspend_always await_transform(Sequence&& child);
};

}  // namespace detail

/// A timed sequence: a member coroutine of a behaviour, started with `Behaviour::StartSequence`.
/// Write them as member functions taking parameters by value (never capturing lambdas or reference
/// parameters: the frame outlives the caller).
class [[nodiscard]] Sequence {
public:
    using promise_type = detail::SequencePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(m_handle); }
    /// Hands the coroutine over (the runner owns it from then on).
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, {}); }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

inline Sequence detail::SequencePromise::get_return_object() {
    return Sequence(Sequence::Handle::from_promise(*this));
}

inline std::suspend_always detail::SequencePromise::await_transform(Sequence&& child) {
    request = {WaitKind::Child, 0.0f, {}, child.Release()};
    return {};
}

}  // namespace platform
