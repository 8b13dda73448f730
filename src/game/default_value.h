#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"

/// The ten keyboard bindings of the hero, shared by the game-wide defaults and the keyboard
/// fallback. Designers name keys as `platform::KeyName` spells them.
struct KeyBindings {
    platform::Key keyMoveLeft = platform::Key::A;
    platform::Key keyMoveRight = platform::Key::D;
    platform::Key keyMoveDown = platform::Key::S;
    platform::Key keyJump = platform::Key::Space;
    platform::Key keyMelee = platform::Key::J;
    platform::Key keyNormalBullet = platform::Key::K;
    platform::Key keyPowerBullet = platform::Key::I;
    platform::Key keyGod = platform::Key::G;
    platform::Key keyPause = platform::Key::Escape;
    platform::Key keyDogge = platform::Key::LeftShift;

    /// Registers the ten fields on a behaviour class that derives from KeyBindings.
    template <class T>
    static void DescribeKeys(platform::TypeInfo<T>& type);
};

/// The game-wide designer settings. Lives in the menus and survives every later scene load, which
/// is how the level bootstrap tells a real run from a level scene opened on its own.
class DefaultValue final : public platform::Behaviour, public KeyBindings {
public:
    enum class NormalBulletType { SinglePress = 0, HoldShooting = 1 };

    static inline platform::Ref<DefaultValue> Instance;

    int defaultLives = 10;
    int defaultCoin = 100;
    NormalBulletType normalBulletType = NormalBulletType::SinglePress;
    int normalBulletLimited = 6;
    bool defaultBulletMax = false;
    int defaultBullet = 0;
    int defaultPowerBullet = 0;
    int defaultGodItem = 0;
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    int char2Price = 200;
    int char3Price = 300;

    static void Describe(platform::TypeInfo<DefaultValue>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

/// The key table of a level scene opened without the game-wide defaults. Gives way to them.
class DefaultValueKeyboard final : public platform::Behaviour, public KeyBindings {
public:
    static inline platform::Ref<DefaultValueKeyboard> Instance;

    static void Describe(platform::TypeInfo<DefaultValueKeyboard>& type);

    /// The bindings the input uses: the game-wide defaults' when they exist, else this fallback's,
    /// else the built-in ones.
    [[nodiscard]] static KeyBindings Active();

protected:
    void OnCreate() override;
};

template <class T>
void KeyBindings::DescribeKeys(platform::TypeInfo<T>& type) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < platform::kKeyCount; ++i)
        names.emplace_back(platform::KeyName(static_cast<platform::Key>(i)));
    type.Field("keyMoveLeft", &KeyBindings::keyMoveLeft, names)
        .Field("keyMoveRight", &KeyBindings::keyMoveRight, names)
        .Field("keyMoveDown", &KeyBindings::keyMoveDown, names)
        .Field("keyJump", &KeyBindings::keyJump, names)
        .Field("keyMelee", &KeyBindings::keyMelee, names)
        .Field("keyNormalBullet", &KeyBindings::keyNormalBullet, names)
        .Field("keyPowerBullet", &KeyBindings::keyPowerBullet, names)
        .Field("keyGod", &KeyBindings::keyGod, names)
        .Field("keyPause", &KeyBindings::keyPause, names)
        .Field("keyDogge", &KeyBindings::keyDogge, names);
}
