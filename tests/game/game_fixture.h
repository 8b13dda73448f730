#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/global_value.h"
#include "game/register_all.h"
#include "platform/core/engine.h"
#include "platform/store/stored_settings.h"
#include "support/engine_fixture.h"

namespace game_testing {

/// A headless engine with every game class registered, a real store in a fresh folder bound to
/// GlobalValue, and the run-time values back at their launch values.
class GameFixture : public platform::testing::EngineFixture {
protected:
    GameFixture() {
        RegisterGameTypes(engine.Types());
        auto opened = platform::StoredSettings::Open(TempDir().string(), engine.GetLog());
        if (opened) store = &engine.SetService(std::move(opened));
        GlobalValue::Bind(engine);
        GlobalValue::isFirstOpenMainMenu = true;
        GlobalValue::levelPlaying = -1;
        GlobalValue::normalBulletLimited = 6;
        GlobalValue::isSound = true;
        GlobalValue::isMusic = true;
    }
    void SetUp() override { ASSERT_NE(store, nullptr) << "no store in " << TempDir(); }

    /// The raw stored int, bypassing GlobalValue's defaults and clamps (-999 when absent).
    [[nodiscard]] int Raw(const std::string& key) const { return store->GetInt(key, -999); }

    platform::StoredSettings* store = nullptr;
};

}  // namespace game_testing
