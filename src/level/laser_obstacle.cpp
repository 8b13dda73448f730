/*
 * Casts a laser beam anew on each update that has a line and a start point, draws it and hurts the
 * hero it meets. The first frame prepares the line and a pool of contact effects; updates then
 * take either the straight or the bouncing path. Both find obstacles through FirstSolid, write the
 * line's points, pass hits to HurtIfHero and move the pooled effects by index instead of creating
 * new ones.
 */
#include "level/laser_obstacle.h"

#include "audio/sound_manager.h"
#include "level/level_hero.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "player/player.h"

using platform::Vec2;
using platform::Vec3;

void LaserObstacle::Describe(platform::TypeInfo<LaserObstacle>& type) {
    type.Field("type", &LaserObstacle::type, {"Normal", "Reflect"})
        // Templates name a component's class with the key "type", so they set this one by its alias.
        .Field("laserType", &LaserObstacle::type, {"Normal", "Reflect"})
        .Field("laserLength", &LaserObstacle::laserLength)
        .Field("numberReflect", &LaserObstacle::numberReflect)
        .Field("laserContactFX", &LaserObstacle::laserContactFX)
        .Field("startPoint", &LaserObstacle::startPoint)
        .Field("endPoint", &LaserObstacle::endPoint)
        .Field("reflectLayer", &LaserObstacle::reflectLayer)
        .Field("damage", &LaserObstacle::damage)
        .Field("soundKillPlayer", &LaserObstacle::soundKillPlayer)
        .Field("lineWidth", &LaserObstacle::lineWidth)
        .Field("lineCorner", &LaserObstacle::lineCorner);
}

void LaserObstacle::OnFirstFrame() {
    platform::LineRenderer* line = GetComponent<platform::LineRenderer>();
    if (!line) line = &Object().AddComponent<platform::LineRenderer>();
    line->useWorldSpace = true;
    line->width = lineWidth;
    line->cornerVertices = lineCorner;
    line->textureMode = platform::LineRenderer::TextureMode::Tile;
    lineRen = line;
    contactFXList.clear();
    // One effect for each possible bounce, made once and then reused; slot k - 1 belongs to beam
    // point k. Without a template the list stays empty, and the index checks in PlaceContact and
    // HideContact skip the work.
    for (int i = 0; laserContactFX && i < numberReflect; ++i) {
        if (platform::SceneObject* fx =
                GetScene().Instantiate(*laserContactFX, GetTransform().Position(), std::nullopt))
            contactFXList.emplace_back(fx);
    }
}

void LaserObstacle::OnUpdate() {
    if (!lineRen || !startPoint) return;
    if (type == Type::Normal)
        Straight();
    else
        Bouncing();
}

// Taking the first non-trigger as the nearest relies on RaycastAll filling m_hits in order of
// distance. The hit is returned by value because the next cast reuses m_hits. An empty result
// tests false, which callers read as a free path.
platform::RaycastHit LaserObstacle::FirstSolid(Vec2 origin, Vec2 direction, float distance,
                                               platform::LayerMask mask) {
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    world.RaycastAll(origin, direction, distance, mask, m_hits);
    for (const platform::RaycastHit& hit : m_hits)
        if (!hit.collider->isTrigger) return hit;
    return {};
}

void LaserObstacle::HurtIfHero(const platform::RaycastHit& hit) {
    Player* hero = LevelHero(GetScene(), m_hero);
    if (!hero || &hit.collider->Object() != &hero->Object()) return;
    hero->TakeDamage(damage, {}, &Object(), {hit.point.x, hit.point.y, 0.0f});
    SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::PlaceContact(std::size_t index, Vec2 at) {
    if (index >= contactFXList.size()) return;
    if (platform::SceneObject* fx = contactFXList[index].Get()) {
        fx->GetTransform().SetPosition({at.x, at.y, 0.0f});
        fx->SetActive(true);
    }
}

void LaserObstacle::HideContact(std::size_t index) {
    if (index >= contactFXList.size()) return;
    if (platform::SceneObject* fx = contactFXList[index].Get()) fx->SetActive(false);
}

void LaserObstacle::Straight() {
    platform::LineRenderer& line = *lineRen;
    const Vec3 from = startPoint->GetTransform().Position();
    // With no end point the beam shrinks to a single point at the start.
    const Vec3 to = endPoint ? endPoint->GetTransform().Position() : from;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    const Vec2 span = to.xy() - from.xy();
    const platform::RaycastHit hit = FirstSolid(from.xy(), span, span.Length(), world.DefaultRaycastLayers());
    line.SetPositionCount(2);
    line.SetPosition(0, from);
    if (hit) {
        line.SetPosition(1, {hit.point.x, hit.point.y, from.z});
        PlaceContact(0, hit.point);
        HurtIfHero(hit);
    } else {
        line.SetPosition(1, to);
        PlaceContact(0, to.xy());
    }
}

void LaserObstacle::Bouncing() {
    platform::LineRenderer& line = *lineRen;
    const Vec3 start = startPoint->GetTransform().Position();
    Vec2 origin = start.xy();
    Vec2 direction = startPoint->GetTransform().Up().xy().Normalized();
    float remaining = laserLength;
    line.SetPositionCount(1);
    line.SetPosition(0, start);
    for (int k = 1; k <= numberReflect; ++k) {
        // Only reflectLayer is searched, so a bouncing beam hurts the hero only if its layer is in
        // that mask, and the beam then bounces off the hero as well.
        const platform::RaycastHit hit = FirstSolid(origin, direction, remaining, reflectLayer);
        line.SetPositionCount(k + 1);
        if (!hit) {
            const Vec2 end = origin + direction.Normalized() * remaining;
            line.SetPosition(k, {end.x, end.y, start.z});
            HideContact(static_cast<std::size_t>(k - 1));
            break;
        }
        HurtIfHero(hit);
        line.SetPosition(k, {hit.point.x, hit.point.y, start.z});
        PlaceContact(static_cast<std::size_t>(k - 1), hit.point);
        const Vec2 d = hit.point - origin;
        // Mirrors the leg at the surface, for a normal of length 1: d (3, -4) on a floor with
        // normal (0, 1) has dot -4 and becomes (3, 4).
        const Vec2 reflected = d - hit.normal * (2.0f * platform::Dot(d, hit.normal));
        remaining -= hit.distance;
        direction = reflected.Normalized();
        // The next ray starts a tenth of the leg beyond the hit, 0.5 units for a leg of 5, so that
        // it does not begin on the surface it just left.
        origin = hit.point + reflected * 0.1f;
    }
}
