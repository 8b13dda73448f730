/*
 * Plays a camera shot as one sequence, started by trigger contact and spread over many frames. It
 * freezes the hero and stops the camera's own following, pans out and back, then optionally walks
 * the hero, opens the gate and changes the music before giving control back. The isWorked flag
 * admits a single run. Objects that may vanish while the sequence waits are looked up again
 * through their references before use.
 */
#include "camera/camera_look_point.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "camera/camera_follow.h"
#include "game/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/player.h"
#include "ui/controls_switch.h"
#include "ui/group_enemy_system_ui.h"

namespace {

void ShowWarning(bool show) {
    if (GroupEnemySystemUI* notices = GroupEnemySystemUI::Instance.Get()) notices->ShowWarning(show);
}

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}

}  // namespace

void CameraLookPoint::Describe(platform::TypeInfo<CameraLookPoint>& type) {
    type.Field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin)
        .Field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax)
        .Field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint)
        .Field("activeGate", &CameraLookPoint::activeGate)
        .Field("changeGameMusic", &CameraLookPoint::changeGameMusic)
        .Field("soundShowUp", &CameraLookPoint::soundShowUp)
        .Field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed)
        .Field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed)
        .Field("targetCameraLook", &CameraLookPoint::targetCameraLook)
        .Field("limitMinPos", &CameraLookPoint::limitMinPos)
        .Field("limitMaxPos", &CameraLookPoint::limitMaxPos)
        .Field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed)
        .Field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos)
        .Field("delayGate", &CameraLookPoint::delayGate)
        .Field("theGate", &CameraLookPoint::theGate)
        .Field("newMusic", &CameraLookPoint::newMusic)
        .Field("isWorked", &CameraLookPoint::isWorked);
}

void CameraLookPoint::OnFirstFrame() {
    mainCamera = CameraFollow::Instance;
}

void CameraLookPoint::OnTriggerBegin(platform::Collider& other) {
    // Every contact starts a sequence; ShotCo itself turns away all but the hero's first.
    StartSequence(ShotCo(&other.Object()));
}

void CameraLookPoint::PlaceCamera(platform::Vec3 position) {
    if (CameraFollow* camera = mainCamera.Get()) camera->GetTransform().SetPosition(position);
}

Player* CameraLookPoint::Hero() {
    const GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->Player() : nullptr;
}

platform::Sequence CameraLookPoint::ShotCo(platform::SceneObject* other) {
    if (isWorked) co_return;
    Player* hero = Hero();
    // Darts, enemies and anything else passing through leave the point armed.
    if (!hero || other != &hero->Object()) co_return;
    CameraFollow* camera = mainCamera.Get();
    if (!camera) co_return;

    // Set only after every early exit, so a contact that finds no camera leaves the point armed.
    // Nothing waits between the test and this line, so a second contact during the shot is
    // rejected.
    isWorked = true;
    // The limits must change before the return position is worked out below, since that reads
    // _min.x. They stay changed after the shot, and a missing marker leaves its limit alone.
    if (setCameraLimitMin && limitMinPos) camera->_min.x = limitMinPos->GetTransform().Position().x;
    if (setCameraLimitMax && limitMaxPos) camera->_max.x = limitMaxPos->GetTransform().Position().x;

    hero->Frozen(true);
    TurnController(false);
    SoundManager::PlaySfx(soundShowUp);
    // Otherwise each follow step would overwrite the position that the shot sets.
    camera->isFollowing = false;
    mainCameraStartPoint = camera->GetTransform().Position();
    MuteMusic(true);
    ShowWarning(true);
    // Without a target the camera pans to where it already is, so the shot still takes its time.
    const platform::Vec3 look =
        targetCameraLook ? targetCameraLook->GetTransform().Position() : mainCameraStartPoint;
    const platform::Vec3 target{look.x, look.y, mainCameraStartPoint.z};
    // With a narrowed left side the camera returns to the leftmost centre the follow clamp allows,
    // such as x 25 for a limit of 20 and a half width of 5, so following does not resume from
    // outside the new limit.
    const platform::Vec3 back = setCameraLimitMin
                                    ? platform::Vec3{camera->_min.x + camera->CameraHalfWidth(),
                                                     mainCameraStartPoint.y, mainCameraStartPoint.z}
                                    : mainCameraStartPoint;

    // Out to the target and straight back, no hold: each phase starts in the frame that ends the last.
    float p = 0.0f;
    do {
        // The speed must be above 0, because the loop ends only when p reaches 1 and the hero
        // stays frozen until then. At the default of 1 the way out takes about a second, and at 2
        // the way back about half of one.
        p = std::clamp(p + Time().DeltaTime() * cameraMoveToSpeed, 0.0f, 1.0f);
        PlaceCamera(Lerp(mainCameraStartPoint, target, p));
        co_await platform::NextFrame{};
    } while (p < 1.0f);

    p = 0.0f;
    do {
        p = std::clamp(p + Time().DeltaTime() * cameraMoveBackSpeed, 0.0f, 1.0f);
        PlaceCamera(Lerp(target, back, p));
        co_await platform::NextFrame{};
    } while (p < 1.0f);

    // The hero is fetched afresh, as many frames have passed since the sequence began.
    if (movePlayerToPoint && movePlayerToPointPos && Hero()) {
        // Placed directly, without collision: the designer keeps the path clear.
        const platform::Vec3 from = Hero()->GetTransform().Position();
        const platform::Vec3 spot = movePlayerToPointPos->GetTransform().Position();
        const platform::Vec3 to{spot.x, from.y, spot.z};
        p = 0.0f;
        do {
            p = std::clamp(p + Time().DeltaTime() * movePlayerSpeed, 0.0f, 1.0f);
            // Looked up on every frame; if the hero disappears, the walk runs out its time without
            // moving anything.
            if (Player* walker = Hero()) walker->GetTransform().SetPosition(Lerp(from, to, p));
            co_await platform::NextFrame{};
        } while (p < 1.0f);
    }

    if (activeGate && theGate) {
        theGate->SetActive(true);
        // The hero stays frozen and the warning stays up during this delay, which is skipped when
        // no gate opens.
        co_await platform::WaitForSeconds{delayGate};
    }

    if (changeGameMusic) SoundManager::PlayMusic(newMusic, 1.0f);
    // From here the changes made at the start are undone. No path returns early after the freeze,
    // so a sequence that runs to its end always gets here.
    if (CameraFollow* again = mainCamera.Get()) again->isFollowing = true;
    ShowWarning(false);
    MuteMusic(false);
    if (Player* walker = Hero()) walker->Frozen(false);
    TurnController(true);
}
