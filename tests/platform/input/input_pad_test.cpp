/*
 * Sends controller events to Input and checks which keys they press through `controllerMapping`,
 * then checks how mappings and pad controls are read from text. A button or a stick pushed far
 * enough holds its mapped key, and that key answers GetKey, GetKeyDown and GetKeyUp just as if it
 * came from the keyboard. Several sources may hold one key at a time, and it is released when the
 * last lets go. The mapping and its thresholds are plain fields that tests change between ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/controller_mapping.h"
#include "platform/input/input.h"

namespace platform {
namespace {

using E = InputEvent;

TEST(InputPad, StickThroughDeadzoneWithHysteresis) {
    // Defaults: press beyond 0.35, release below 0.25.
    const struct {
        float value;
        bool left;
        bool right;
        bool rightDown;
        bool rightUp;
    } steps[] = {
        {0.20f, false, false, false, false},  // resting noise
        {0.35f, false, false, false, false},  // at the threshold is not past it
        {0.36f, false, true, true, false},
        {0.30f, false, true, false, false},  // drifting back inside the band keeps it held
        {0.34f, false, true, false, false},
        {0.26f, false, true, false, false},
        {0.25f, false, false, false, true},
        {0.34f, false, false, false, false},  // must pass the deadzone again
        {0.90f, false, true, true, false},
        {-0.90f, true, false, false, true},  // flicked across in one report
        {-0.30f, true, false, false, false},
        {0.00f, false, false, false, false},
        {2.50f, false, true, true, false},  // out-of-range values are clamped, not rejected
    };
    Input input;
    // Counts from 0, so "step 6" in a failure message is the row with 0.25.
    int i = 0;
    for (const auto& s : steps) {
        input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::LeftX, s.value)});
        EXPECT_EQ(input.GetKey(Key::Left), s.left) << "step " << i;
        EXPECT_EQ(input.GetKey(Key::Right), s.right) << "step " << i;
        EXPECT_EQ(input.GetKeyDown(Key::Right), s.rightDown) << "step " << i;
        EXPECT_EQ(input.GetKeyUp(Key::Right), s.rightUp) << "step " << i;
        ++i;
    }
    EXPECT_FLOAT_EQ(input.PadAxisValue(PadAxis::LeftX), 1.0f);
}

TEST(InputPad, DeadzoneAndHysteresisAreTunable) {
    Input input;
    input.controllerMapping.axisDeadzone = 0.5f;
    // The release point is the deadzone less the hysteresis. With 0 the two points meet at 0.5, so
    // 0.55 presses and 0.49 releases; a band of 0.1 would have kept the key held at 0.49.
    input.controllerMapping.axisHysteresis = 0.0f;
    input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::LeftY, 0.45f)});
    EXPECT_FALSE(input.GetKey(Key::Down));
    input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::LeftY, 0.55f)});
    // A positive LeftY presses Down, so the vertical axis grows downwards.
    EXPECT_TRUE(input.GetKey(Key::Down));
    input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::LeftY, 0.49f)});
    EXPECT_FALSE(input.GetKey(Key::Down));
}

TEST(InputPad, ButtonsPlayThroughTheMapping) {
    Input input;
    input.BeginTick(std::vector{E::PadDown(PadButton::A), E::PadDown(PadButton::X)});
    // A new Input already has bindings: A plays Space and X plays J.
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::J));
    EXPECT_TRUE(input.AnyKeyDown());
    input.BeginTick(std::vector{E::PadUp(PadButton::A)});
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::J));
    // A button with no binding does nothing.
    input.BeginTick(std::vector{E::PadDown(PadButton::Guide)});
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST(InputPad, KeyHeldFromSeveralSourcesIsHeldUntilAllRelease) {
    // Keyboard arrow, d-pad and stick all hold Left; only the last one letting go releases it.
    Input input;
    input.BeginTick(std::vector{E::KeyDown(Key::Left)});
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    // Two more sources join a key that is already held. They count as holders, so each has to let
    // go as well, but they cause no second press.
    input.BeginTick(std::vector{E::PadDown(PadButton::DPadLeft), E::PadAxisMoved(PadAxis::LeftX, -1.0f)});
    EXPECT_FALSE(input.GetKeyDown(Key::Left)) << "already held: no second press";

    input.BeginTick(std::vector{E::KeyUp(Key::Left)});
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_FALSE(input.GetKeyUp(Key::Left));
    input.BeginTick(std::vector{E::PadUp(PadButton::DPadLeft)});
    EXPECT_TRUE(input.GetKey(Key::Left));
    input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::LeftX, 0.0f)});
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));

    // The same in the other order: pad first, keyboard last.
    input.BeginTick(std::vector{E::PadDown(PadButton::A), E::KeyDown(Key::Space)});
    input.BeginTick(std::vector{E::PadUp(PadButton::A)});
    EXPECT_TRUE(input.GetKey(Key::Space));
    input.BeginTick(std::vector{E::KeyUp(Key::Space)});
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
}

TEST(InputPad, TwoPadsHoldIndependently) {
    Input input;
    // The second argument tells the pads apart. If holders were recorded by button alone, the
    // release on pad 1 would also free the Space that pad 2 still holds.
    input.BeginTick(std::vector{E::PadDown(PadButton::A, 1), E::PadDown(PadButton::A, 2)});
    input.BeginTick(std::vector{E::PadUp(PadButton::A, 1)});
    EXPECT_TRUE(input.GetKey(Key::Space));
    input.BeginTick(std::vector{E::PadUp(PadButton::A, 2)});
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(InputPad, UnpluggedPadReleasesWhatItHeld) {
    Input input;
    input.BeginTick(std::vector{E::PadDown(PadButton::A, 3), E::PadAxisMoved(PadAxis::LeftX, 0.8f, 3),
                                E::KeyDown(Key::J)});
    // No button-up or axis event follows an unplugged pad, so this one event has to release all
    // that pad 3 held. J comes from the keyboard and stays down.
    input.BeginTick(std::vector{E::PadDisconnected(3)});
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Right));
    EXPECT_TRUE(input.GetKey(Key::J));
    EXPECT_FLOAT_EQ(input.PadAxisValue(PadAxis::LeftX), 0.0f);
}

TEST(InputPad, ReplacingTheMappingWhileHeldReleasesTheOldKeys) {
    Input input;
    input.BeginTick(std::vector{E::PadDown(PadButton::A)});
    std::vector<std::string> errors;
    // A is still down and holding Space when its binding changes to Return. If the release were
    // looked up in the new mapping alone, Space would never be let go.
    input.controllerMapping = ControllerMapping::FromPairs({{"A", "Return"}}, errors);
    ASSERT_TRUE(errors.empty());
    input.BeginTick(std::vector{E::PadUp(PadButton::A)});
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    // Return must not be held either: A went down before the new mapping was in place, and only
    // the fresh press below counts for it.
    EXPECT_FALSE(input.AnyKey());
    input.BeginTick(std::vector{E::PadDown(PadButton::A)});
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(InputPad, TriggersPressOneWay) {
    std::vector<std::string> errors;
    Input input;
    input.controllerMapping =
        ControllerMapping::FromPairs({{"TriggerRight", "K"}, {"triggerleft+", "L"}}, errors);
    ASSERT_TRUE(errors.empty());
    // A trigger rests at 0 and has no negative side, so -1 is clamped to 0 and presses nothing.
    // The mapping also shows that a trigger may be named with or without "+", in any case.
    input.BeginTick(std::vector{E::PadAxisMoved(PadAxis::TriggerRight, 0.9f),
                                E::PadAxisMoved(PadAxis::TriggerLeft, -1.0f)});
    EXPECT_TRUE(input.GetKey(Key::K));
    EXPECT_FALSE(input.GetKey(Key::L));
    EXPECT_FLOAT_EQ(input.PadAxisValue(PadAxis::TriggerLeft), 0.0f);
}

// A bad pair is skipped and reported while the rest still take effect, so one typing error does
// not lose the whole mapping. Errors come in the order of the pairs and count entries from 0:
// "Triangle" is the fifth pair and is reported as entry 4.
TEST(ControllerMappingNames, FromPairsKeepsGoodPairsAndNamesTheBadOnes) {
    std::vector<std::string> errors;
    const ControllerMapping mapping = ControllerMapping::FromPairs(
        {
            {"A", "Space"},
            {"dpadleft", "left"},
            {"LeftX-", "Left"},
            {"LeftX+", "Right"},
            {"Triangle", "J"},      // not a standard pad name
            {"X", "Jay"},           // not a key
            {"TriggerLeft-", "K"},  // triggers only go one way
            {"LeftX", "K"},         // a stick needs a direction
        },
        errors);
    // Each direction of a stick is a binding of its own, and one key may have several: Left comes
    // from both the d-pad and the stick. The order is that of the pairs.
    const std::vector<ControllerMapping::Binding> want = {
        {PadControl::Of(PadButton::A), Key::Space},
        {PadControl::Of(PadButton::DPadLeft), Key::Left},
        {PadControl::Negative(PadAxis::LeftX), Key::Left},
        {PadControl::Positive(PadAxis::LeftX), Key::Right},
    };
    EXPECT_EQ(mapping.Bindings(), want);
    // Fatal, because the checks below index the first four errors.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("entry 4"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Triangle\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("entry 5"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("\"Jay\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"TriggerLeft-\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"LeftX\""), std::string::npos) << errors[3];
}

TEST(ControllerMappingNames, EveryControlRoundTripsThroughItsName) {
    std::vector<PadControl> controls;
    for (std::size_t b = 0; b < kPadButtonCount; ++b)
        controls.push_back(PadControl::Of(static_cast<PadButton>(b)));
    for (PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY}) {
        controls.push_back(PadControl::Negative(a));
        controls.push_back(PadControl::Positive(a));
    }
    // Triggers are listed in the positive direction only, since a name like "TriggerLeft-" is
    // refused and could not be read back.
    controls.push_back(PadControl::Positive(PadAxis::TriggerLeft));
    controls.push_back(PadControl::Positive(PadAxis::TriggerRight));
    for (const PadControl& c : controls) {
        const auto back = PadControlFromName(PadControlName(c));
        ASSERT_TRUE(back.has_value()) << PadControlName(c);
        EXPECT_EQ(*back, c) << PadControlName(c);
    }
}

}  // namespace
}  // namespace platform
