/*
 * Turns a wheel by comparing its object's position with the one stored on the previous frame, and
 * cycles a list of platforms on a timer. Each step of the cycle hands its index to ShowPlatformer,
 * which is also registered as an operation.
 */
#include "level/wheel_rotation.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/time/clock.h"

void WheelRotation::Describe(platform::TypeInfo<WheelRotation>& type) {
    type.Field("speed", &WheelRotation::speed);
}

void WheelRotation::OnFirstFrame() {
    const platform::Vec3 p = GetTransform().Position();
    lastPos = {p.x, p.y};
}

void WheelRotation::OnUpdate() {
    const platform::Vec3 p = GetTransform().Position();
    const float step = speed * Time().DeltaTime();
    // Right or up is tested first, so moving left while rising still turns clockwise. Standing
    // still turns nothing.
    if (p.x > lastPos.x || p.y > lastPos.y)
        GetTransform().Rotate({0.0f, 0.0f, -step});
    else if (p.x < lastPos.x || p.y < lastPos.y)
        GetTransform().Rotate({0.0f, 0.0f, step});
    lastPos = {p.x, p.y};
}

void ShowHidePlatformer::Describe(platform::TypeInfo<ShowHidePlatformer>& type) {
    type.Field("sound", &ShowHidePlatformer::sound)
        .Field("platformers", &ShowHidePlatformer::platformers)
        .Field("showTime", &ShowHidePlatformer::showTime)
        .Field("ASource", &ShowHidePlatformer::ASource)
        .Field("isStop", &ShowHidePlatformer::isStop)
        .Op("ShowPlatformer", &ShowHidePlatformer::ShowPlatformer);
}

void ShowHidePlatformer::OnFirstFrame() {
    timer = showTime;
    current = 0;
    // Runs even with isStop set, so the first pair is out from the start.
    ShowPlatformer(0);
}

void ShowHidePlatformer::OnUpdate() {
    if (isStop || platformers.empty()) return;
    timer -= Time().DeltaTime();
    if (timer > 0.0f) return;
    timer = showTime;
    current = (current + 1) % static_cast<int>(platformers.size());
    ShowPlatformer(current);
}

// Leaves current and timer alone, so a call from elsewhere holds its pair only until the next
// timed step.
void ShowHidePlatformer::ShowPlatformer(int i) {
    const int count = static_cast<int>(platformers.size());
    if (count == 0) return;
    for (const auto& p : platformers)
        if (platform::SceneObject* o = p.Get()) o->SetActive(false);
    // With four platforms, index 0 shows 3 and 0; with a single one both indices are 0.
    const int before = i == 0 ? count - 1 : i - 1;
    for (const int shown : {i, before})
        if (shown >= 0 && shown < count)
            if (platform::SceneObject* o = platformers[static_cast<std::size_t>(shown)].Get())
                o->SetActive(true);
    if (platform::AudioSource* source = ASource.Get()) source->PlayOneShot(sound, 1.0f);
}
