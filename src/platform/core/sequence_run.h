#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {

class Behaviour;

/// Book-keeping of one running sequence (engine internal).
struct SequenceRun {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;  // identity for stop-all, valid only while owner lives
    Sequence::Handle handle;
    detail::WaitKind wait = detail::WaitKind::None;
    double until = 0.0;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    std::shared_ptr<SequenceRun> child;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

}  // namespace platform
