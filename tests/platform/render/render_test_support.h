/*
 * Gives render tests short builders for a sprite, a camera object and a sprite object. AddCamera
 * and AddSprite return the new component by reference, so a test can adjust it before building a
 * list.
 */
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace platform::testing {

/// A 32 x 32 pixel frame at 32 pixels per unit: one world unit square, pivot at its centre unless given.
inline SpriteRef UnitSprite(std::string name = "unit", Vec2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    s.name = std::move(name);
    s.width = 32;
    s.height = 32;
    s.pixelsPerUnit = 32.0f;
    // With a pivot of (0, 0) the sprite extends right and up from its object's position instead of
    // 0.5 to each side.
    s.pivot = pivot;
    return SpriteRef(std::make_shared<const Sprite>(std::move(s)));
}

inline Camera& AddCamera(Scene& scene, Vec3 position = {0, 0, -10}, float size = 5.0f,
                         std::string tag = "MainCamera") {
    SceneObject& o = scene.CreateObject("Camera");
    o.SetTag(std::move(tag));
    o.GetTransform().SetPosition(position);
    Camera& c = o.AddComponent<Camera>();
    // Half the view's height in world units: 5 shows y -5 to 5 around the camera.
    c.orthographicSize = size;
    return c;
}

inline SpriteRenderer& AddSprite(Scene& scene, const std::string& name, Vec3 position,
                                 std::string layer = "Default", int order = 0) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
    // Object and sprite share the name, so a draw item can be traced back to its object.
    r.sprite = UnitSprite(name);
    r.sortingLayerName = std::move(layer);
    r.sortingOrder = order;
    return r;
}

}  // namespace platform::testing
