#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"

namespace dartblade {

/// The key an SDL key stands for, or nothing for keys the game does not know.
[[nodiscard]] std::optional<platform::Key> KeyFromSdl(SDL_Keycode key);
[[nodiscard]] std::optional<platform::PadButton> PadButtonFromSdl(Uint8 button);
[[nodiscard]] std::optional<platform::PadAxis> PadAxisFromSdl(Uint8 axis);

/// Live input from SDL events: keyboard, mouse, touches (the first finger is also the mouse, which
/// the input model does itself, so SDL's synthetic mouse events are switched off) and game
/// controllers. The window feeds it every event; the engine polls the ones gathered since the
/// previous tick.
class SdlInputSource final : public platform::InputSource {
public:
    /// Screen pixels per window coordinate (high-DPI windows have more pixels than points).
    float pixelScale = 1.0f;
    /// Drawable size in pixels, for touch positions (SDL gives them as fractions).
    int screenWidth = 1280;
    int screenHeight = 720;

    SdlInputSource() = default;
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// Translates one SDL event; events that are not input are ignored.
    void Handle(const SDL_Event& event);
    /// The window lost or regained focus (or the app went to the background).
    void Focus(bool gained);
    void Poll(std::int64_t tick, std::vector<platform::InputEvent>& out) override;

    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

private:
    [[nodiscard]] int TouchId(SDL_FingerID finger, bool allocate);
    void OpenController(int joystickIndex);
    void CloseController(SDL_JoystickID id);

    std::vector<platform::InputEvent> m_pending;
    // SDL finger ids are arbitrary; the game sees small ids from 0, reused once a finger lifts.
    std::map<SDL_FingerID, int> m_fingers;
    std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
};

}  // namespace dartblade
