#pragma once

#include "platform/core/behaviour.h"

/// A crumbling bridge. The hero never slides on it as if it were a wall.
/// Its behaviour comes with the level objects; the hero only needs to find it.
class Bridge final : public platform::Behaviour {
public:
};
