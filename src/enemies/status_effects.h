#pragma once

namespace platform {
class SceneObject;
}

/// Things that an ice blast can freeze.
class ICanFreeze {
public:
    virtual ~ICanFreeze() = default;
    virtual void Freeze(platform::SceneObject* instigator) = 0;
};

/// Things that can be set on fire; `damage` is dealt again every frame while burning.
class ICanBurn {
public:
    virtual ~ICanBurn() = default;
    virtual void Burning(float damage, platform::SceneObject* instigator) = 0;
};

/// Things that can be shocked; `damage` is dealt again every frame while shocked.
class ICanShock {
public:
    virtual ~ICanShock() = default;
    virtual void Shoking(float damage, platform::SceneObject* instigator) = 0;
};
