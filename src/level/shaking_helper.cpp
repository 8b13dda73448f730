/*
 * Jitters a target around the pose it had when the shake began. DoShake stores that pose and loads
 * the working intensity and decay, and OnUpdate then spends the intensity frame by frame. The
 * capitalised fields hold the running values, the lower-case ones the settings they are loaded
 * from.
 */
#include "level/shaking_helper.h"

#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/time/random.h"

void ShakingHelper::Describe(platform::TypeInfo<ShakingHelper>& type) {
    type.Field("playOnStart", &ShakingHelper::playOnStart)
        .Field("sound", &ShakingHelper::sound)
        .Field("shakeDecay", &ShakingHelper::shakeDecay)
        .Field("shakeIntensity", &ShakingHelper::shakeIntensity)
        .Field("wide", &ShakingHelper::wide)
        .Field("Target", &ShakingHelper::Target)
        .Op("DoShake", &ShakingHelper::DoShake)
        .Op("StopShake", &ShakingHelper::StopShake);
}

void ShakingHelper::OnCreate() {
    // Done on creation so that a shake started on the first frame already has a target.
    if (!Target) Target = &Object();
    Shaking = false;
}

void ShakingHelper::OnFirstFrame() {
    if (playOnStart) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
    if (Shaking || !Target) return;
    isLoop = loop;
    SoundManager::PlaySfx(sound);
    // Every frame offsets from this stored pose, not from the last one, so the jitter does not
    // drift. Other movement of the target is overwritten meanwhile.
    OriginalPos = Target->GetTransform().Position();
    OriginalRot = Target->GetTransform().Rotation();
    ShakeDecay = shakeDecay;
    ShakeIntensity = shakeIntensity;
    Shaking = true;
}

void ShakingHelper::StopShake() {
    Shaking = false;
    isLoop = false;
}

void ShakingHelper::OnUpdate() {
    platform::SceneObject* target = Target.Get();
    if (!target) return;
    // Tests the intensity and not Shaking, which is how a stopped shake still runs out.
    if (ShakeIntensity > 0.0f) {
        platform::Random& random = GetRandom();
        platform::Transform& t = target->GetTransform();
        t.SetPosition(OriginalPos + random.InsideUnitSphere() * ShakeIntensity);
        const float jitter = ShakeIntensity * wide;
        platform::Quat q = OriginalRot;
        q.x += random.Range(-jitter, jitter);
        q.y += random.Range(-jitter, jitter);
        q.z += random.Range(-jitter, jitter);
        q.w += random.Range(-jitter, jitter);
        // The jittered components no longer make a rotation until they are unit length again.
        t.SetRotation(q.Normalized());
        // A fixed loss per frame: the default 0.2 less 0.02 each time lasts about ten frames.
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        // A loop only refills the intensity here; the stored pose and the sound are not renewed.
        if (isLoop) {
            ShakeDecay = shakeDecay;
            ShakeIntensity = shakeIntensity;
        } else {
            Shaking = false;
        }
    }
}
