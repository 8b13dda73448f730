#pragma once

#include <string_view>

namespace platform {
class Engine;
class StoredSettings;
}  // namespace platform

/// Everything that outlives a scene, read from and written to the engine's stored settings at the
/// moment of each call (nothing is cached, nothing needs saving), plus a few values that live only
/// while the application runs. All members are static; game thread only.
///
/// The store: `Bind(engine)` makes every property use that engine's `platform::StoredSettings`
/// service, looked up at each call. The app binds its engine at start-up; the level bootstrap, the
/// game manager and the game-wide default values bind theirs when created, so a scene built
/// without the app (a test) still reaches its engine's store. The binding ends by itself when that
/// engine is destroyed. With no store bound, reads give the defaults below and writes are dropped
/// with one warning (through the engine's log when one is bound, stderr otherwise).
class GlobalValue final {
public:
    GlobalValue() = delete;

    // --- Run-time values (not stored) ---------------------------------------------------------
    /// False once the main menu has been opened in this run of the application.
    static inline bool isFirstOpenMainMenu = true;
    /// The level being played; -1 for a scene opened without a level number.
    static inline int levelPlaying = -1;
    /// Base dart limit before the dart-holder upgrade; the game-wide defaults replace it.
    static inline int normalBulletLimited = 6;
    /// Sound effects and music switches; every launch starts with both on.
    static inline bool isSound = true;
    static inline bool isMusic = true;

    // Keys that other parts of the game store values under.
    static constexpr std::string_view WorldReached = "WorldReached";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Character = "Character";
    static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
    static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

    // --- The store ----------------------------------------------------------------------------
    /// From now on the properties use `engine`'s stored settings. Binding again (the same or
    /// another engine) replaces the binding; it ends when the bound engine is destroyed.
    static void Bind(platform::Engine& engine);
    static void Unbind();
    /// The store the properties use now, or null.
    [[nodiscard]] static platform::StoredSettings* Store();

    // --- Stored properties (getter and setter of the same name) -------------------------------
    /// "Attempt", default 0.
    [[nodiscard]] static int Attempt();
    static void Attempt(int value);
    /// "isSetDefaultValue": true exactly when the stored int is 1; written as 1 or 0.
    [[nodiscard]] static bool isSetDefaultValue();
    static void isSetDefaultValue(bool value);
    /// "SaveLives", default 6; a negative value is stored as 0.
    [[nodiscard]] static int SaveLives();
    static void SaveLives(int value);
    /// "Coins"; while none are stored, the game-wide defaults' `defaultCoin` (0 without them).
    /// Not clamped: spenders test the balance first.
    [[nodiscard]] static int SavedCoins();
    static void SavedCoins(int value);
    /// "powerBullet", default 0.
    [[nodiscard]] static int powerBullet();
    static void powerBullet(int value);
    /// "Bullets", default 3. Written as given; every read is cut to 0..getDartLimited().
    [[nodiscard]] static int Bullets();
    static void Bullets(int value);
    /// "storeGod", default 0.
    [[nodiscard]] static int storeGod();
    static void storeGod(int value);
    /// "Scroll", default 0.
    [[nodiscard]] static int Scroll();
    static void Scroll(int value);
    /// "WorldReached", default 1: the first world is always open. Only "unlock all" writes it.
    [[nodiscard]] static int HighestWorld();
    static void HighestWorld(int value);
    /// "LevelHighest", default 1.
    [[nodiscard]] static int LevelHighest();
    static void LevelHighest(int value);

    // --- Keyed families -----------------------------------------------------------------------
    /// Stores 1 under "AteScroll" + levelPlaying + scrollID (scroll 2 of level 14: "AteScroll142").
    static void SetScrollLevelAte(int scrollID);
    [[nodiscard]] static bool IsScrollLevelAte(int scrollID);
    [[nodiscard]] static bool IsScrollLevelAte(int level, int scrollID);
    /// Upgrade level bought, stored under the upgrade's name ("sword", "dartHoler", ...).
    [[nodiscard]] static int UpgradedItem(std::string_view name);
    static void UpgradedItem(std::string_view name, int value);
    /// Bonus of the upgrade at its level, stored under name + "UpgradeItemPower".
    [[nodiscard]] static float UpgradeItemPower(std::string_view name);
    static void UpgradeItemPower(std::string_view name, float value);

    /// normalBulletLimited + the "dartHoler" power truncated toward zero.
    [[nodiscard]] static int getDartLimited();

    /// Once per installation (the main menu's first frame): marks the store initialised and, when
    /// the game-wide default values exist, stores their darts, special darts, invincibility items
    /// and lives. Coins are not written here.
    static void InitFirstRun();

    // --- Other keys of the game ("ScrollOne" + "level" + N, "Character" + id, ...) --------------
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    /// Deletes every stored value.
    static void DeleteAll();
};
