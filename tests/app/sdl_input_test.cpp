/*
 * Hands made-up SDL events straight to the input source and checks the engine events that come
 * out, so no window or device takes part. Handle translates and queues an event, and Drain empties
 * the queue through Poll. Whole lists are compared, which checks the order and also that dropped
 * events leave nothing behind.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "sdl/sdl_input.h"

namespace {

using platform::InputEvent;
using platform::Key;

// The event starts zeroed, so fields not set here hold 0.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<InputEvent> Drain(dartblade::SdlInputSource& source) {
    std::vector<InputEvent> out;
    source.Poll(0, out);
    return out;
}

// Letters and digits are checked at both ends of their ranges. Two SDL keys share a binding with a
// more usual one: keypad Enter counts as Return, and the Android back button as Escape. A key
// without a binding gives an empty result.
TEST(SdlInput, KeysByTheirBindingNames) {
    const struct {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {{SDLK_a, Key::A},
                 {SDLK_z, Key::Z},
                 {SDLK_0, Key::Alpha0},
                 {SDLK_9, Key::Alpha9},
                 {SDLK_F12, Key::F12},
                 {SDLK_SPACE, Key::Space},
                 {SDLK_LEFT, Key::Left},
                 {SDLK_UP, Key::Up},
                 {SDLK_LCTRL, Key::LeftControl},
                 {SDLK_LSHIFT, Key::LeftShift},
                 {SDLK_KP_ENTER, Key::Return},
                 {SDLK_AC_BACK, Key::Escape}};
    for (const auto& c : cases)
        EXPECT_EQ(dartblade::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    EXPECT_FALSE(dartblade::KeyFromSdl(SDLK_CAPSLOCK).has_value());
}

TEST(SdlInput, KeyRepeatsAndUnknownKeysAreDropped) {
    dartblade::SdlInputSource source;
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, true));
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));
    source.Handle(KeyEvent(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(Drain(source),
              (std::vector<InputEvent>{InputEvent::KeyDown(Key::Right), InputEvent::KeyUp(Key::Right)}));
    EXPECT_TRUE(Drain(source).empty()) << "each event is handed out once";
}

TEST(SdlInput, MouseInScreenPixelsAndTouchesWithSmallReusedIds) {
    dartblade::SdlInputSource source;
    // Applies to the mouse, which reports window points: (10, 20) becomes (20, 40). Touches arrive
    // as fractions of the window and are multiplied by the screen size instead: (0.1, 0.2) becomes
    // (100, 100).
    source.pixelScale = 2.0f;  // a high-DPI window: two pixels per window point
    source.screenWidth = 1000;
    source.screenHeight = 500;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10;
    down.button.y = 20;
    source.Handle(down);
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: the touch itself counts
    source.Handle(synthetic);
    source.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    source.Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.2f));
    source.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    source.Handle(Finger(SDL_FINGERMOTION, 7, 0.0f, 0.0f));  // never went down
    // Fingers 9001 and 42 were given ids 0 and 1. Lifting 9001 frees 0, which this finger now
    // takes while 42 still holds 1. The stray motion of finger 7 must not use up an id.
    source.Handle(Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f));
    EXPECT_EQ(Drain(source), (std::vector<InputEvent>{
                                 InputEvent::PointerDown(platform::kMousePointerId, {20.0f, 40.0f}, 1),
                                 InputEvent::PointerDown(0, {500.0f, 250.0f}),
                                 InputEvent::PointerDown(1, {100.0f, 100.0f}),
                                 InputEvent::PointerUp(0, {500.0f, 250.0f}),
                                 InputEvent::PointerDown(0, {1000.0f, 500.0f}),
                             }));
}

TEST(SdlInput, PadsAndFocus) {
    dartblade::SdlInputSource source;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 3;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    source.Handle(button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value has no positive counterpart, as the highest is 32767. It must come
    // out as exactly -1, where a plain division by 32767 would go slightly past it.
    axis.caxis.value = -32768;
    source.Handle(axis);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    source.Handle(removed);
    // Focus changes come in by their own call, not through Handle, but join the same queue in
    // order.
    source.Focus(false);
    EXPECT_EQ(Drain(source), (std::vector<InputEvent>{
                                 InputEvent::PadDown(platform::PadButton::DPadLeft, 3),
                                 InputEvent::PadAxisMoved(platform::PadAxis::LeftX, -1.0f, 3),
                                 InputEvent::PadDisconnected(3),
                                 InputEvent::FocusLostEvent(),
                             }));
}

}  // namespace
