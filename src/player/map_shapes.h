#pragma once

#include <typeinfo>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

/// Whether `b` is one of the collider shapes a map builds for its tile layers. The ground under the
/// hero is such an object, with a collider per shape (tens of them), and the hero asks it every
/// frame for behaviours of other kinds: a failing cast over each shape costs hundreds of
/// instructions, while these final classes are recognised by their type and implement nothing
/// the hero looks for.
inline bool IsMapShape(const platform::Behaviour& b) {
    const std::type_info& type = typeid(b);
    return type == typeid(platform::BoxCollider) || type == typeid(platform::PolygonCollider) ||
           type == typeid(platform::EdgeCollider);
}
