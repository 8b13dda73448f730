/*
 * Feeds hand-made event lists to Input, one BeginTick call per tick, and checks what it then
 * answers about keys; the last tests look up keys by name. Held is a state that lasts from tick to
 * tick, while down and up tell only what the latest BeginTick brought. Each test builds on the
 * state left by its earlier ticks, so the order of the calls is part of what it checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/input/key.h"

namespace platform {
namespace {

using E = InputEvent;

// The expected values are written as bare lists such as {true, false, false}, so the order held,
// down, up must not change.
struct KeyState {
    bool held;
    bool down;
    bool up;
};

KeyState StateOf(const Input& input, Key key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

void ExpectState(const Input& input, Key key, KeyState want, const char* when) {
    const KeyState got = StateOf(input, key);
    EXPECT_EQ(got.held, want.held) << when << ": held";
    EXPECT_EQ(got.down, want.down) << when << ": down";
    EXPECT_EQ(got.up, want.up) << when << ": up";
}

TEST(InputKeys, PressHoldReleaseAcrossTicks) {
    Input input;
    input.BeginTick(std::vector{E::KeyDown(Key::Space)});
    ExpectState(input, Key::Space, {true, true, false}, "press tick");
    EXPECT_TRUE(input.AnyKey());
    EXPECT_TRUE(input.AnyKeyDown());

    // A tick without events still matters: it clears down and up from the tick before and leaves
    // held alone.
    input.BeginTick({});
    ExpectState(input, Key::Space, {true, false, false}, "held tick");
    EXPECT_TRUE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());

    input.BeginTick(std::vector{E::KeyUp(Key::Space)});
    ExpectState(input, Key::Space, {false, false, true}, "release tick");

    input.BeginTick({});
    ExpectState(input, Key::Space, {false, false, false}, "after");
    EXPECT_FALSE(input.AnyKey());
}

TEST(InputKeys, TapWithinOneTickIsPressedReleasedAndHeldForThatTickOnly) {
    Input input;
    input.BeginTick(std::vector{E::KeyDown(Key::J), E::KeyUp(Key::J)});
    // The key is already up when the tick ends, yet it reads as held, so game code that only asks
    // GetKey once per tick cannot miss a quick tap.
    ExpectState(input, Key::J, {true, true, true}, "tap tick");
    EXPECT_TRUE(input.AnyKey());
    EXPECT_TRUE(input.AnyKeyDown());

    input.BeginTick({});
    ExpectState(input, Key::J, {false, false, false}, "next tick");
    EXPECT_FALSE(input.AnyKey());
}

TEST(InputKeys, ReleaseAndPressAgainWithinOneTickStaysHeld) {
    Input input;
    input.BeginTick(std::vector{E::KeyDown(Key::Left)});
    // All three flags read the same as for a tap; the last event makes the difference. It is a
    // press here, so the key is still held on the next tick.
    input.BeginTick(std::vector{E::KeyUp(Key::Left), E::KeyDown(Key::Left)});
    ExpectState(input, Key::Left, {true, true, true}, "bounce tick");
    input.BeginTick({});
    ExpectState(input, Key::Left, {true, false, false}, "next tick");
}

TEST(InputKeys, RepeatedDownsAndStrayUpsAreIgnored) {
    Input input;
    input.BeginTick(std::vector{E::KeyUp(Key::A)});  // released before we ever saw it go down
    ExpectState(input, Key::A, {false, false, false}, "stray up");

    input.BeginTick(std::vector{E::KeyDown(Key::A)});
    // The repeats neither set down again nor add up: three downs in all, and the single up below
    // releases the key.
    input.BeginTick(std::vector{E::KeyDown(Key::A), E::KeyDown(Key::A)});  // key repeat
    ExpectState(input, Key::A, {true, false, false}, "repeat");
    input.BeginTick(std::vector{E::KeyUp(Key::A)});
    ExpectState(input, Key::A, {false, false, true}, "one up releases");
}

TEST(InputKeys, NoneAndOutOfRangeKeysAreNeverHeld) {
    Input input;
    // A number meant to lie beyond the known keys. Both the event and the later queries have to
    // cope with it and answer false.
    const Key bogus = static_cast<Key>(250);
    input.BeginTick(std::vector{E::KeyDown(Key::None), E::KeyDown(bogus)});
    EXPECT_FALSE(input.GetKey(Key::None));
    EXPECT_FALSE(input.GetKeyDown(bogus));
    EXPECT_FALSE(input.AnyKey());
}

TEST(InputKeys, FocusLossReleasesEverythingHeld) {
    Input input;
    input.BeginTick(std::vector{E::KeyDown(Key::Right), E::KeyDown(Key::LeftControl),
                                E::PadDown(PadButton::A), E::PointerDown(3, {10, 10})});
    input.BeginTick(std::vector{E::FocusLostEvent()});
    EXPECT_FALSE(input.HasFocus());
    // No Space key was pressed: pad button A holds it through the default mapping. Losing focus
    // must therefore release keys held by the pad as well as those from the keyboard.
    for (Key key : {Key::Right, Key::LeftControl, Key::Space}) {
        ExpectState(input, key, {false, false, true}, "focus lost");
    }
    // The pointer stays listed for the tick in which it lifts, so its release can be seen, and is
    // gone on the next.
    ASSERT_EQ(input.PointerCount(), 1);
    EXPECT_TRUE(input.Pointers()[0].upThisTick);
    EXPECT_FALSE(input.AnyPointerHeld());

    // The ups that arrive late, after the window comes back, must not count a second time.
    input.BeginTick(std::vector{E::FocusGainedEvent(), E::KeyUp(Key::Right), E::PadUp(PadButton::A),
                                E::PointerUp(3, {10, 10})});
    EXPECT_TRUE(input.HasFocus());
    EXPECT_FALSE(input.AnyKey());
    EXPECT_FALSE(input.GetKeyUp(Key::Right));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_EQ(input.PointerCount(), 0);

    // And the keys work normally again.
    input.BeginTick(std::vector{E::KeyDown(Key::Right)});
    ExpectState(input, Key::Right, {true, true, false}, "after focus back");
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const auto back = KeyFromName(KeyName(key));
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << KeyName(key);
        EXPECT_EQ(*back, key) << KeyName(key);
    }
}

TEST(KeyNames, LookupIgnoresCaseAndAcceptsAliases) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"left", Key::Left},     {"SPACE", Key::Space},
        {"l", Key::L},           {"Return", Key::Return},
        {"enter", Key::Return},  {"Alpha0", Key::Alpha0},
        {"7", Key::Alpha7},      {"leftcontrol", Key::LeftControl},
        {"F11", Key::F11},       {"f1", Key::F1},
        {"Escape", Key::Escape}, {"Mouse0", Key::Mouse0},
    };
    for (const auto& c : cases) {
        const auto key = KeyFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
    }
    // Near misses: a number past the last function key, digits beyond a single one, and a trailing
    // space, which is not trimmed.
    for (const char* bad : {"", "Lefty", "F13", "Alpha10", "10", "Left ", "Mouse3"}) {
        EXPECT_FALSE(KeyFromName(bad).has_value()) << '"' << bad << '"';
    }
    // Aliases work only on the way in: "enter" is understood, but the name given back is "Return".
    EXPECT_EQ(KeyName(Key::Enter), "Return");
}

}  // namespace
}  // namespace platform
