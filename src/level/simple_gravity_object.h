#pragma once

#include "platform/core/behaviour.h"

/// A pushable prop moved by its own collision controller. The hero never slides on it as if it were a wall.
/// Its behaviour comes with the level objects; the hero only needs to find it.
class SimpleGravityObject final : public platform::Behaviour {
public:
};
