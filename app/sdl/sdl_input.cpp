/*
 * Turns raw SDL events into the engine's own input events. Handle translates one event at a time,
 * maps SDL codes through the free lookup functions, drops what they do not recognise and appends
 * the result to m_pending. Poll hands that queue to the caller in arrival order and empties it.
 * Two maps carry state between events: the fingers now down with their small ids, and the open
 * controllers by SDL instance id. pixelScale, screenWidth and screenHeight must match the window
 * before Handle runs, because positions are converted on arrival.
 */
#include "sdl/sdl_input.h"

#include <algorithm>

namespace dartblade {

using platform::InputEvent;
using platform::Key;

// Letters, digits and function keys are mapped by their distance from the first of the run, which
// needs Key to list A to Z, Alpha0 to Alpha9 and F1 to F12 without gaps. SDLK_c is two past
// SDLK_a, for example, and gives Key::A + 2. The rest goes through the switch; keypad digits match
// nothing there and give nullopt.
std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
    // SDL numbers F1 to F12 consecutively, so SDLK_F5 gives F1 + 4. F13 and above lie outside this
    // run and end up as nullopt.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        default:
            return std::nullopt;
    }
}

// Buttons outside this list, such as the paddles some pads have, give nullopt and Handle drops
// them.
std::optional<platform::PadButton> PadButtonFromSdl(Uint8 button) {
    using platform::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

std::optional<platform::PadAxis> PadAxisFromSdl(Uint8 axis) {
    using platform::PadAxis;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

// The map owns one open handle per controller, so this object has to go before SDL's game
// controller subsystem is shut down.
SdlInputSource::~SdlInputSource() {
    for (auto& [id, controller] : m_controllers)
        SDL_GameControllerClose(controller);
}

// Returns the id a finger already has, or with `allocate` gives it the lowest free one. With ids
// 0, 1 and 2 down, lifting the second finger frees 1, and the next finger to land gets 1 rather
// than 3. Without `allocate` an unknown finger gives -1, which callers must check before building
// an event.
int SdlInputSource::TouchId(SDL_FingerID finger, bool allocate) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number; it ends because the map is finite.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers[finger] = id;
    return id;
}

// `joystickIndex` is a position in SDL's current device list and can shift as devices come and go.
// The instance id read from the opened handle stays the same while the device is connected and is
// what later events carry, so the map is keyed by that.
void SdlInputSource::OpenController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same device, so closing here only gives back the extra reference;
    // the handle already in the map stays valid.
    if (m_controllers.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    m_controllers[id] = controller;
}

// Erasing the entry keeps the destructor from closing the handle a second time. The disconnect
// event is queued even when the id was not in the map.
void SdlInputSource::CloseController(SDL_JoystickID id) {
    if (auto it = m_controllers.find(id); it != m_controllers.end()) {
        SDL_GameControllerClose(it->second);
        m_controllers.erase(it);
    }
    m_pending.push_back(InputEvent::PadDisconnected(static_cast<int>(id)));
}

void SdlInputSource::Focus(bool gained) {
    m_pending.push_back(gained ? InputEvent::FocusGainedEvent() : InputEvent::FocusLostEvent());
}

void SdlInputSource::Handle(const SDL_Event& e) {
    // SDL reports the mouse in window coordinates. With a pixelScale of 2, (100, 50) becomes pixel
    // (200, 100).
    auto mouse = [this](int x, int y) {
        return platform::Vec2{static_cast<float>(x) * pixelScale, static_cast<float>(y) * pixelScale};
    };
    // Touches arrive as fractions of the window: x = 0.5 on a 1280 pixel wide screen is pixel 640.
    auto finger = [this](float x, float y) {
        return platform::Vec2{x * static_cast<float>(screenWidth), y * static_cast<float>(screenHeight)};
    };
    // SDL counts left, middle, right; the engine wants left 0, right 1, middle 2. Side buttons
    // give -1 and are ignored.
    auto mouseButton = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // the game asks for held keys itself
            if (auto key = KeyFromSdl(e.key.keysym.sym))
                m_pending.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key)
                                                          : InputEvent::KeyUp(*key));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A mouse event that SDL made up from a touch is skipped, since the finger events
            // below already report that touch and it would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = mouseButton(e.button.button);
            if (b < 0) break;
            const platform::Vec2 p = mouse(e.button.x, e.button.y);
            m_pending.push_back(e.type == SDL_MOUSEBUTTONDOWN
                                    ? InputEvent::PointerDown(platform::kMousePointerId, p, b)
                                    : InputEvent::PointerUp(platform::kMousePointerId, p, b));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            m_pending.push_back(
                InputEvent::PointerMove(platform::kMousePointerId, mouse(e.motion.x, e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            m_pending.push_back(
                InputEvent::PointerDown(TouchId(e.tfinger.fingerId, true), finger(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION: {
            // Motion never allocates an id, so a finger whose press was not seen cannot start
            // moving a pointer.
            const int id = TouchId(e.tfinger.fingerId, false);
            if (id >= 0) m_pending.push_back(InputEvent::PointerMove(id, finger(e.tfinger.x, e.tfinger.y)));
            break;
        }
        case SDL_FINGERUP: {
            const int id = TouchId(e.tfinger.fingerId, false);
            if (id < 0) break;
            m_pending.push_back(InputEvent::PointerUp(id, finger(e.tfinger.x, e.tfinger.y)));
            // The id is released only after the PointerUp that uses it has been built; from here
            // on a new finger may take it.
            m_fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is the device index, for a removed one it is the
            // instance id, so the two calls take different kinds of number.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = PadButtonFromSdl(e.cbutton.button)) {
                const int device = static_cast<int>(e.cbutton.which);
                m_pending.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PadDown(*b, device)
                                                                       : InputEvent::PadUp(*b, device));
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Sticks come out as -1..1 and triggers, which SDL reports from 0 up, as 0..1. No dead
            // zone is applied here.
            if (auto axis = PadAxisFromSdl(e.caxis.axis)) {
                // SDL's range is -32768..32767; both ends map to a full push.
                const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                m_pending.push_back(InputEvent::PadAxisMoved(*axis, v, static_cast<int>(e.caxis.which)));
            }
            break;
        default:
            break;
    }
}

// Appends to `out` without clearing it, so events from other sources already in there are kept.
// Clearing the queue afterwards makes sure each event is delivered once.
void SdlInputSource::Poll(std::int64_t /*tick*/, std::vector<platform::InputEvent>& out) {
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

}  // namespace dartblade
