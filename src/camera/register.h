#pragma once

namespace platform {
class TypeRegistry;
}

/// The camera classes: the follow camera, its level limits, the plain tracking camera and the
/// parallax layer.
void RegisterCameraTypes(platform::TypeRegistry& registry);
