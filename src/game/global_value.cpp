/*
 * Reads and writes the game's progress through the settings store of one bound engine, held in a
 * file-wide pointer. The int properties go through ReadInt and WriteInt, while the float power
 * goes to the store directly; both look the store up on each call, so a new binding takes effect
 * at once. Bind must come before the first write that is meant to last. The dart count also
 * depends on other values here: its limit is a run-time base plus a stored upgrade bonus.
 */
#include "game/global_value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "game/default_value.h"
#include "platform/core/engine.h"
#include "platform/store/stored_settings.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

platform::Engine* g_engine = nullptr;
// Keeps the warning to one per binding; Unbind or binding a different engine arms it again.
bool g_warnedNoStore = false;

// Lives as a service of the bound engine, so the binding cannot outlive it.
class BindingGuard final {
public:
    explicit BindingGuard(platform::Engine& engine) : m_engine(&engine) {}
    ~BindingGuard() {
        // Another engine may have been bound since; its binding must stay.
        if (g_engine == m_engine) g_engine = nullptr;
    }
    BindingGuard(const BindingGuard&) = delete;
    BindingGuard& operator=(const BindingGuard&) = delete;

private:
    platform::Engine* m_engine;
};

void WarnDropped(std::string_view key) {
    if (g_warnedNoStore) return;
    g_warnedNoStore = true;
    const std::string line =
        "GlobalValue: no stored settings are bound; progress is not saved (first dropped "
        "write: \"" +
        std::string(key) + "\")";
    if (g_engine) {
        g_engine->GetLog().Warning(line);
    } else {
        std::fprintf(stderr, "[warning] %s\n", line.c_str());
    }
}

int ReadInt(std::string_view key, int defaultValue) {
    platform::StoredSettings* store = GlobalValue::Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void WriteInt(std::string_view key, int value) {
    if (platform::StoredSettings* store = GlobalValue::Store()) {
        store->SetInt(key, value);
    } else {
        WarnDropped(key);
    }
}

int SaturateToInt(std::int64_t v) {
    return v > kIntMax ? kIntMax : (v < kIntMin ? kIntMin : static_cast<int>(v));
}

// Truncation toward zero, as the store converts floats; NaN counts as no bonus.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    // The float nearest to kIntMax is 2147483648, one above it, so the test must include equality:
    // casting that value to int would be undefined.
    if (v >= static_cast<float>(kIntMax)) return kIntMax;
    if (v <= static_cast<float>(kIntMin)) return kIntMin;
    return static_cast<int>(v);
}

std::string ScrollKey(int level, int scrollID) {
    return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

}  // namespace

void GlobalValue::Bind(platform::Engine& engine) {
    // One guard per engine is enough, however often it is bound; Unbind leaves the guard in place.
    if (!engine.Service<BindingGuard>()) engine.SetService(std::make_unique<BindingGuard>(engine));
    // Must compare before g_engine is overwritten. Rebinding the same engine leaves the flag
    // alone, so creating another level does not repeat the warning.
    if (g_engine != &engine) g_warnedNoStore = false;
    g_engine = &engine;
}

void GlobalValue::Unbind() {
    g_engine = nullptr;
    g_warnedNoStore = false;
}

platform::StoredSettings* GlobalValue::Store() {
    return g_engine ? g_engine->Service<platform::StoredSettings>() : nullptr;
}

int GlobalValue::Attempt() {
    return ReadInt("Attempt", 0);
}
void GlobalValue::Attempt(int value) {
    WriteInt("Attempt", value);
}

bool GlobalValue::isSetDefaultValue() {
    return ReadInt("isSetDefaultValue", 0) == 1;
}
void GlobalValue::isSetDefaultValue(bool value) {
    WriteInt("isSetDefaultValue", value ? 1 : 0);
}

int GlobalValue::SaveLives() {
    return ReadInt("SaveLives", 6);
}
void GlobalValue::SaveLives(int value) {
    WriteInt("SaveLives", value < 0 ? 0 : value);
}

int GlobalValue::SavedCoins() {
    // The fallback is looked up at each read, so until a balance is written the result follows the
    // default values.
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    return ReadInt(Coins, defaults ? defaults->defaultCoin : 0);
}
void GlobalValue::SavedCoins(int value) {
    WriteInt(Coins, value);
}

int GlobalValue::powerBullet() {
    return ReadInt("powerBullet", 0);
}
void GlobalValue::powerBullet(int value) {
    WriteInt("powerBullet", value);
}

int GlobalValue::Bullets() {
    const int stored = ReadInt("Bullets", 3);
    if (stored < 0) return 0;
    // Only the result is cut; the stored number stays. With 10 stored and a limit of 6 + 2 = 8
    // this gives 8, and 9 if the limit later rises to 9. A negative limit gives 0.
    const int limit = getDartLimited();
    return stored < limit ? stored : (limit < 0 ? 0 : limit);
}
void GlobalValue::Bullets(int value) {
    WriteInt("Bullets", value);
}

int GlobalValue::storeGod() {
    return ReadInt("storeGod", 0);
}
void GlobalValue::storeGod(int value) {
    WriteInt("storeGod", value);
}

int GlobalValue::Scroll() {
    return ReadInt("Scroll", 0);
}
void GlobalValue::Scroll(int value) {
    WriteInt("Scroll", value);
}

int GlobalValue::HighestWorld() {
    return ReadInt(WorldReached, 1);
}
void GlobalValue::HighestWorld(int value) {
    WriteInt(WorldReached, value);
}

int GlobalValue::LevelHighest() {
    return ReadInt("LevelHighest", 1);
}
void GlobalValue::LevelHighest(int value) {
    WriteInt("LevelHighest", value);
}

void GlobalValue::SetScrollLevelAte(int scrollID) {
    WriteInt(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
    return IsScrollLevelAte(levelPlaying, scrollID);
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
    return ReadInt(ScrollKey(level, scrollID), 0) == 1;
}

int GlobalValue::UpgradedItem(std::string_view name) {
    return ReadInt(name, 0);
}
void GlobalValue::UpgradedItem(std::string_view name, int value) {
    WriteInt(name, value);
}

float GlobalValue::UpgradeItemPower(std::string_view name) {
    platform::StoredSettings* store = Store();
    if (!store) return 0.0f;
    // Read every frame by the attack buttons: the usual short names make their key on the stack.
    constexpr std::string_view kSuffix = "UpgradeItemPower";
    // The suffix has 16 characters, so names of up to 80 fit; "dartHoler" needs 25 in all. Longer
    // names take the allocating path below and give the same key. The view carries the length, so
    // no terminator is written.
    char buffer[96];
    if (name.size() + kSuffix.size() <= sizeof buffer) {
        std::copy(name.begin(), name.end(), buffer);
        std::copy(kSuffix.begin(), kSuffix.end(), buffer + name.size());
        return store->GetFloat(std::string_view(buffer, name.size() + kSuffix.size()), 0.0f);
    }
    return store->GetFloat(std::string(name) + std::string(kSuffix), 0.0f);
}
void GlobalValue::UpgradeItemPower(std::string_view name, float value) {
    const std::string key = std::string(name) + "UpgradeItemPower";
    if (platform::StoredSettings* store = Store()) {
        store->SetFloat(key, value);
    } else {
        WarnDropped(key);
    }
}

int GlobalValue::getDartLimited() {
    // Added in 64 bits because a base of 6 plus a bonus cut to kIntMax would overflow int. A power
    // of 2.9 counts as 2, giving 8.
    return SaturateToInt(static_cast<std::int64_t>(normalBulletLimited) +
                         TruncateToInt(UpgradeItemPower("dartHoler")));
}

void GlobalValue::InitFirstRun() {
    if (isSetDefaultValue()) return;
    // The mark is set even when no default values exist; later calls then return early and the
    // getters' own fallbacks stay in use.
    isSetDefaultValue(true);
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    if (!defaults) return;
    // kIntMax acts as a full holder: Bullets() cuts it to the current limit, so it follows later
    // upgrades.
    Bullets(defaults->defaultBulletMax ? kIntMax : defaults->defaultBullet);
    powerBullet(defaults->defaultPowerBullet);
    storeGod(defaults->defaultGodItem);
    SaveLives(defaults->defaultLives);
}

int GlobalValue::GetInt(std::string_view key, int defaultValue) {
    return ReadInt(key, defaultValue);
}
void GlobalValue::SetInt(std::string_view key, int value) {
    WriteInt(key, value);
}
void GlobalValue::DeleteAll() {
    if (platform::StoredSettings* store = Store()) {
        // The isSetDefaultValue mark goes too, so the next InitFirstRun does its work again.
        // Run-time values such as levelPlaying are not touched.
        store->DeleteAll();
    } else {
        WarnDropped("(delete all)");
    }
}
