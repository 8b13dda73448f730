/*
 * Publishes the designer settings and the key bindings through static references and decides which
 * key table the input gets. The game-wide settings are created first and registered at once, so
 * the keyboard fallback can see them during its own creation and step aside. Readers of the keys
 * go through Active, which checks the two references in the same order of preference.
 */
#include "game/default_value.h"

#include "game/global_value.h"
#include "game/instance.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

void DefaultValue::Describe(platform::TypeInfo<DefaultValue>& type) {
    // Created before everything that reads the defaults in the same scene load.
    type.Field("defaultLives", &DefaultValue::defaultLives)
        .Field("defaultCoin", &DefaultValue::defaultCoin)
        .Field("normalBulletType", &DefaultValue::normalBulletType, {"SinglePress", "HoldShooting"})
        .Field("normalBulletLimited", &DefaultValue::normalBulletLimited)
        .Field("defaultBulletMax", &DefaultValue::defaultBulletMax)
        .Field("defaultBullet", &DefaultValue::defaultBullet)
        .Field("defaultPowerBullet", &DefaultValue::defaultPowerBullet)
        .Field("defaultGodItem", &DefaultValue::defaultGodItem)
        .Field("livePrice", &DefaultValue::livePrice)
        .Field("bulletPrice", &DefaultValue::bulletPrice)
        .Field("powerBulletPrice", &DefaultValue::powerBulletPrice)
        .Field("godPrice", &DefaultValue::godPrice)
        .Field("char2Price", &DefaultValue::char2Price)
        .Field("char3Price", &DefaultValue::char3Price)
        .Priority(-400);
    DescribeKeys(type);
}

void DefaultValue::OnCreate() {
    GlobalValue::Bind(GetEngine());
    ReplaceInstance(Instance, *this);
}

void DefaultValue::OnFirstFrame() {
    // Copied to the static only on the first frame, so code that reads the GlobalValue limit
    // during creation runs before this setting arrives.
    GlobalValue::normalBulletLimited = normalBulletLimited;
    KeepAcrossLoads(*this);
}

void DefaultValueKeyboard::Describe(platform::TypeInfo<DefaultValueKeyboard>& type) {
    // After the game-wide defaults of the same scene, which it gives way to.
    type.Priority(-350);
    DescribeKeys(type);
}

void DefaultValueKeyboard::OnCreate() {
    // The game-wide settings survive scene loads, so a run that came through the menus also ends
    // up here and drops the level's own table.
    if (DefaultValue::Instance) {
        GetScene().Destroy(Object());
        return;
    }
    ReplaceInstance(Instance, *this);
}

// Returns a copy cut down to the KeyBindings part of the behaviour, so a later change to a binding
// reaches a caller only when it asks again.
KeyBindings DefaultValueKeyboard::Active() {
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) return *defaults;
    if (const DefaultValueKeyboard* keyboard = Instance.Get()) return *keyboard;
    return KeyBindings{};
}
