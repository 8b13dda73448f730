#pragma once

#include "platform/core/behaviour.h"

/// A treasure box the hero head-butts from below.
/// Its behaviour comes with the level objects; the hero only needs to find it.
class BrokenTreasure final : public platform::Behaviour {
public:
    /// One head-butt from below (the hero calls it once per ray that meets the block).
    void BoxHit() { ++m_hits; }
    [[nodiscard]] int HitCount() const { return m_hits; }

private:
    int m_hits = 0;
};
