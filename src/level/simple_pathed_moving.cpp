/*
 * Carries an object along a list of points in two stages. StartCo waits for manual release and the
 * delay, then turns the local points into world points and sets isPlaying. From then on
 * OnLateUpdate advances the position each frame, and on arrival plays the sound, handles the end
 * of the path and sets the next pause.
 */
#include "level/simple_pathed_moving.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "level/level_hero.h"
#include "level/waypoint_path.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/time/clock.h"
#include "player/player.h"

void SimplePathedMoving::Describe(platform::TypeInfo<SimplePathedMoving>& type) {
    type.Field("use", &SimplePathedMoving::use)
        .Field("manualControl", &SimplePathedMoving::manualControl)
        .Field("delayOnStart", &SimplePathedMoving::delayOnStart)
        .Field("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget)
        .Field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange)
        .Field("localWaypoints", &SimplePathedMoving::localWaypoints)
        .Field("speed", &SimplePathedMoving::speed)
        .Field("cyclic", &SimplePathedMoving::cyclic)
        .Field("loop", &SimplePathedMoving::loop)
        .Field("waitTime", &SimplePathedMoving::waitTime)
        .Field("easeAmount", &SimplePathedMoving::easeAmount)
        .Op("Play", &SimplePathedMoving::Play);
}

void SimplePathedMoving::Init(float delay, float moveSpeed, std::vector<platform::Vec3> waypoints,
                              bool loops) {
    delayOnStart = delay;
    speed = moveSpeed;
    localWaypoints = std::move(waypoints);
    loop = loops;
}

void SimplePathedMoving::Play() {
    _manualControl = false;
}

void SimplePathedMoving::OnFirstFrame() {
    if (!use) {
        // Removes only this component; the object stays.
        GetScene().Destroy(*this);
        return;
    }
    StartSequence(StartCo());
}

platform::Sequence SimplePathedMoving::StartCo() {
    // Play clears this copy, so it takes effect only after the copy has been made here.
    _manualControl = manualControl;
    while (_manualControl)
        co_await platform::WaitForSeconds{0.1f};
    if (delayOnStart > 0.0f) co_await platform::WaitForSeconds{delayOnStart};
    // A path needs two points; with fewer the mover stays on the object but never starts.
    if (localWaypoints.size() < 2) co_return;
    // Read after the waits, so the path begins from wherever the object is by then.
    const platform::Vec3 start = GetTransform().Position();
    globalWaypoints.clear();
    for (const platform::Vec3& local : localWaypoints)
        globalWaypoints.push_back(local + start);
    isPlaying = true;
}

void SimplePathedMoving::OnLateUpdate() {
    if (!isPlaying) return;
    const double now = Time().Time();
    // nextMoveTime starts at 0, so the first stretch begins without a pause.
    if (now < nextMoveTime) return;
    const int n = static_cast<int>(globalWaypoints.size());
    // The step length is frame time times speed: 0.02 s at the default speed gives 0.02 units.
    const WaypointStep step = StepWaypoints(globalWaypoints, fromWaypointIndex, m_toIndex,
                                            percentBetweenWaypoints, Time().DeltaTime() * speed, easeAmount);
    GetTransform().SetPosition(step.target);
    if (!step.arrived) return;
    if (const Player* hero = LevelHero(GetScene(), m_hero);
        hero && platform::Distance(hero->GetTransform().Position(), GetTransform().Position()) <
                    playSoundWhenPlayerInRange)
        SoundManager::PlaySfx(soundWhenMoveNextTarget);
    // At the end of an open path the list is reversed and the index reset together. With points A,
    // B, C the mover stands at C, index 2; reversed to C, B, A, index 0 is still C, so the way
    // back starts without a jump.
    if (!cyclic && fromWaypointIndex >= n - 1) {
        fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        if (!loop) {
            isPlaying = false;
            GetScene().Destroy(*this);
            return;
        }
    }
    // Set on each arrival that continues, turning points included: arriving at 12.0 s with the
    // default wait, it moves again from 12.5 s.
    nextMoveTime = static_cast<float>(now) + waitTime;
}
