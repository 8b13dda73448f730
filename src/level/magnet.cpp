/*
 * Runs a timed coin attraction. The pickup reaches the magnet through `Magnet::Instance` and
 * starts its timer; while that runs, the magnet attaches a mover to coins in its trigger, and each
 * mover steps its coin toward the hero every frame. The end of the timer only stops new movers
 * from being added, so a coin already caught keeps flying.
 */
#include "level/magnet.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/instance.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/player.h"

void Magnet::Describe(platform::TypeInfo<Magnet>& type) {
    type.Field("icon", &Magnet::icon)
        .Field("isWorking", &Magnet::isWorking)
        .Op("ActiveMagnet", &Magnet::ActiveMagnet);
}

void Magnet::OnCreate() {
    ReplaceInstance(Instance, *this);
    ShowIcon(false);
}

void Magnet::ShowIcon(bool shown) {
    if (platform::SceneObject* i = icon.Get()) i->SetActive(shown);
}

void Magnet::ActiveMagnet(float timeUse) {
    // An earlier run left alive would switch the magnet off too soon: picked up again 6 s into a
    // 10 s run, it would stop after 4 s more.
    StopAllSequences();
    StartSequence(ActiveMagnetCo(timeUse));
}

platform::Sequence Magnet::ActiveMagnetCo(float timeUse) {
    ShowIcon(true);
    isWorking = true;
    co_await platform::WaitForSeconds{timeUse};
    isWorking = false;
    ShowIcon(false);
}

void Magnet::OnTriggerPersist(platform::Collider& other) {
    if (!isWorking || !other.Object().CompareTag("Coin")) return;
    other.Object().AddComponent<Star>();
}

void MagnetItem::Describe(platform::TypeInfo<MagnetItem>& type) {
    type.Field("timeUse", &MagnetItem::timeUse)
        .Field("Effect", &MagnetItem::Effect)
        .Field("sound", &MagnetItem::sound)
        .Field("soundVolume", &MagnetItem::soundVolume);
}

void MagnetItem::OnTriggerBegin(platform::Collider& other) {
    // The pickup destroys itself below, so this check keeps a second contact with the hero from
    // using it twice.
    if (Object().IsDestroyed() || !other.Object().GetComponent<::Player>()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    if (Effect) GetScene().Instantiate(*Effect, GetTransform().Position(), GetTransform().Rotation());
    if (Magnet* magnet = Magnet::Instance.Get()) magnet->ActiveMagnet(timeUse);
    GetScene().Destroy(Object());
}

void Star::Describe(platform::TypeInfo<Star>& type) {
    type.Field("speed", &Star::speed);
}

void Star::OnUpdate() {
    const GameManager* manager = GameManager::Instance.Get();
    const ::Player* hero = manager ? manager->Player() : nullptr;
    if (!hero) return;
    platform::Transform& t = GetTransform();
    // At speed 2 and a 0.02 s frame one mover advances the coin 0.04 units. Several on one coin
    // add up, since each starts from the position the last one left.
    t.SetPosition(
        platform::MoveTowards(t.Position(), hero->GetTransform().Position(), speed * Time().DeltaTime()));
}
