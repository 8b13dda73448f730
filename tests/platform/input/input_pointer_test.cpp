/*
 * Sends touch and mouse events to Input and checks the list of pointers and the mouse state drawn
 * from them. A pointer enters the list when it goes down, follows its moves, and stays for the
 * tick in which it lifts before it is dropped. Unless `touchesActAsMouse` is off, the first touch
 * also drives the left mouse button and the mouse position, so the two views have to agree. Each
 * BeginTick can change the list, so pointers are looked up again after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"

namespace platform {
namespace {

using E = InputEvent;

TEST(InputPointers, TwoTouchesAreHeldTogetherAndReleasedIndependently) {
    Input input;
    input.BeginTick(std::vector{E::PointerDown(0, {100, 500})});
    input.BeginTick(std::vector{E::PointerDown(1, {900, 520})});
    ASSERT_EQ(input.PointerCount(), 2);
    // Looked up after the second BeginTick and not used past the third, since a tick may add or
    // drop entries.
    const Pointer* move = input.FindPointer(0);
    const Pointer* jump = input.FindPointer(1);
    ASSERT_TRUE(move && jump);
    EXPECT_TRUE(move->held);
    EXPECT_FALSE(move->downThisTick);
    EXPECT_TRUE(jump->held);
    EXPECT_TRUE(jump->downThisTick);
    EXPECT_EQ(jump->position, (Vec2{900, 520}));

    // The first finger slides and lifts while the second stays.
    input.BeginTick(std::vector{E::PointerMove(0, {120, 500}), E::PointerUp(0, {125, 501})});
    ASSERT_EQ(input.PointerCount(), 2);
    EXPECT_TRUE(input.FindPointer(0)->upThisTick);
    EXPECT_FALSE(input.FindPointer(0)->held);
    // The position is that of the up event, (125, 501), not of the move just before it.
    EXPECT_EQ(input.FindPointer(0)->position, (Vec2{125, 501}));
    EXPECT_TRUE(input.FindPointer(1)->held);
    EXPECT_FALSE(input.FindPointer(1)->upThisTick);

    input.BeginTick({});
    ASSERT_EQ(input.PointerCount(), 1);
    // The lifted finger is dropped one tick after its up, while the other keeps its id and stays
    // held.
    EXPECT_EQ(input.FindPointer(0), nullptr);
    EXPECT_TRUE(input.AnyPointerHeld());

    input.BeginTick(std::vector{E::PointerUp(1, {900, 520})});
    EXPECT_TRUE(input.FindPointer(1)->upThisTick);
    EXPECT_FALSE(input.AnyPointerHeld());
    input.BeginTick({});
    EXPECT_EQ(input.PointerCount(), 0);
}

TEST(InputPointers, TouchDownAndUpWithinOneTickIsSeenOnce) {
    Input input;
    input.BeginTick(std::vector{E::PointerDown(4, {5, 6}), E::PointerUp(4, {7, 8})});
    ASSERT_EQ(input.PointerCount(), 1);
    const Pointer& p = input.Pointers()[0];
    EXPECT_EQ(p.id, 4);
    EXPECT_TRUE(p.downThisTick);
    EXPECT_TRUE(p.upThisTick);
    // Unlike a key tapped within one tick, which still reads as held, a pointer that has lifted
    // does not. Code looking for short touches has to check downThisTick.
    EXPECT_FALSE(p.held);
    input.BeginTick({});
    EXPECT_EQ(input.PointerCount(), 0);
}

TEST(InputPointers, MovesAndUpsOfUnknownTouchesAreIgnored) {
    Input input;
    // Neither id ever went down, so there is nothing to move or release, and no entry may be made
    // for them.
    input.BeginTick(std::vector{E::PointerMove(2, {1, 1}), E::PointerUp(3, {1, 1})});
    EXPECT_EQ(input.PointerCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputPointers, MouseButtonsAndPosition) {
    Input input;
    input.BeginTick(std::vector{E::PointerMove(kMousePointerId, {40, 30})});
    EXPECT_EQ(input.MousePosition(), (Vec2{40, 30}));
    EXPECT_EQ(input.PointerCount(), 0);  // hovering is not a press

    // The last argument is the mouse button. Pressing the right one as well must not add a second
    // pointer.
    input.BeginTick(std::vector{E::PointerDown(kMousePointerId, {41, 31}, 0),
                                E::PointerDown(kMousePointerId, {41, 31}, 1)});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetKey(Key::Mouse1));
    EXPECT_FALSE(input.GetMouseButton(2));
    // A button number that does not exist answers false.
    EXPECT_FALSE(input.GetMouseButton(7));
    ASSERT_EQ(input.PointerCount(), 1);  // only the left button makes the mouse a pointer
    EXPECT_EQ(input.Pointers()[0].id, kMousePointerId);

    input.BeginTick(
        std::vector{E::PointerMove(kMousePointerId, {60, 70}), E::PointerUp(kMousePointerId, {61, 71}, 0)});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Buttons are released one by one: the up was for button 0, so button 1 stays held.
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_EQ(input.MousePosition(), (Vec2{61, 71}));
    EXPECT_EQ(input.FindPointer(kMousePointerId)->position, (Vec2{61, 71}));

    // A repeated down while held is neither a new click nor a new pointer press.
    input.BeginTick(std::vector{E::PointerDown(kMousePointerId, {1, 1})});
    input.BeginTick(std::vector{E::PointerDown(kMousePointerId, {2, 2})});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.FindPointer(kMousePointerId)->downThisTick);
    // Although the repeated down is not a new press, its position is still taken over.
    EXPECT_EQ(input.FindPointer(kMousePointerId)->position, (Vec2{2, 2}));
}

TEST(InputPointers, FirstTouchActsAsTheMouseUntilItLifts) {
    Input input;
    input.BeginTick(std::vector{E::PointerDown(7, {10, 20})});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 20}));

    // A second finger neither moves the mouse nor presses it again.
    input.BeginTick(std::vector{E::PointerDown(8, {300, 20}), E::PointerMove(7, {12, 22})});
    // Finger 8 did go down this tick, but the mouse belongs to finger 7 until that one lifts, so
    // the position follows 7's move to (12, 22).
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{12, 22}));

    input.BeginTick(std::vector{E::PointerUp(7, {13, 23})});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{13, 23}));

    // With the first finger gone, the one still down does not take over; the next fresh touch does.
    input.BeginTick(std::vector{E::PointerMove(8, {310, 20})});
    EXPECT_FALSE(input.GetMouseButton(0));
    // Finger 8 lifts and finger 9 lands in the same tick. The mouse was free, so 9 takes it over
    // as a new press.
    input.BeginTick(std::vector{E::PointerUp(8, {310, 20}), E::PointerDown(9, {50, 60})});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{50, 60}));
}

// The left button has two holders here and, like a key held from several sources, goes up only
// when the last one lets go.
TEST(InputPointers, TouchAndRealMouseHoldTheLeftButtonTogether) {
    Input input;
    input.BeginTick(std::vector{E::PointerDown(kMousePointerId, {1, 1}), E::PointerDown(0, {2, 2})});
    input.BeginTick(std::vector{E::PointerUp(0, {2, 2})});
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    input.BeginTick(std::vector{E::PointerUp(kMousePointerId, {1, 1})});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputPointers, TouchesCanBeKeptApartFromTheMouse) {
    Input input;
    input.touchesActAsMouse = false;
    input.BeginTick(std::vector{E::PointerMove(kMousePointerId, {5, 5}), E::PointerDown(0, {100, 100})});
    // The touch is still listed as a pointer; only its effect on the mouse is gone, so the
    // position stays where the real mouse left it.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{5, 5}));
    EXPECT_EQ(input.PointerCount(), 1);
}

TEST(InputPointers, TurningTouchAsMouseOffWhileHeldDoesNotStickTheButton) {
    Input input;
    input.BeginTick(std::vector{E::PointerDown(0, {1, 1})});
    // The switch is thrown while the touch still holds the left button. Its release has to follow
    // from how the press was taken, not from the present setting, or the button would stay down
    // for good.
    input.touchesActAsMouse = false;
    input.BeginTick(std::vector{E::PointerUp(0, {1, 1})});
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

}  // namespace
}  // namespace platform
