#pragma once

#include "engine/host/GLView.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "platform/common/Controls.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <memory>
#include <optional>

namespace platform::desktop {

// What one SDL event means to the window host.
struct HostInput {
    enum class Kind {
        Touch,
        Key,
        Step,
        Background,
        Foreground,
        ToggleFullscreen,
        Resized,
        Exposed,
        Quit,
        RendererReset
    };
    Kind kind = Kind::Quit;
    engine::TouchPhase phase = engine::TouchPhase::Began;  // touches
    engine::Vec2 point;                                    // touches and steps, in design pixels
    engine::KeyCode key = engine::KeyCode::Back;           // keys
    int steps = 0;                                         // steps: +1 forward, -1 back
    engine::Size size;                                     // resizes, in window coordinates

    static HostInput of(Kind kind) {
        HostInput in;
        in.kind = kind;
        return in;
    }
};

// Turns SDL events into touches in design pixels, the game's keys (from the keyboard and from
// game controllers, opened as they are plugged in), steps (the mouse wheel and the right
// button) and the window's life events. One pointer is followed at a time (the left mouse
// button or the first finger down), as the game reads single taps and the headless script
// carries one touch. Controllers are heard only once SDL's game controller subsystem is on.
class InputMapper {
public:
    // `view` maps window coordinates to design pixels; it must outlive the mapper.
    explicit InputMapper(const engine::GLView& view) : view_(view) {}
    explicit InputMapper(const engine::GLView&&) = delete;

    // The meaning of `event`, or nothing for an event the game does not hear.
    std::optional<HostInput> map(const SDL_Event& event);

private:
    enum class Pointer { None, Mouse, Finger };

    std::optional<HostInput> mapMouseButton(const SDL_MouseButtonEvent& e);
    std::optional<HostInput> mapMouseMotion(const SDL_MouseMotionEvent& e);
    std::optional<HostInput> mapFinger(Uint32 type, const SDL_TouchFingerEvent& e);
    std::optional<HostInput> mapWindowEvent(const SDL_WindowEvent& e) const;
    std::optional<HostInput> mapKey(Uint32 type, const SDL_KeyboardEvent& e);
    std::optional<HostInput> mapWheel(const SDL_MouseWheelEvent& e) const;
    std::optional<HostInput> mapControllerDevice(const SDL_ControllerDeviceEvent& e);
    std::optional<HostInput> mapControllerButton(const SDL_ControllerButtonEvent& e) const;
    std::optional<HostInput> mapControllerAxis(const SDL_ControllerAxisEvent& e);
    HostInput stepAt(engine::Vec2 windowPoint, int steps) const;
    HostInput touchAt(engine::TouchPhase phase, engine::Vec2 windowPoint) const;

    const engine::GLView& view_;
    Pointer pointer_ = Pointer::None;
    SDL_TouchID touchId_ = 0;
    SDL_FingerID fingerId_ = 0;
    // The key whose press toggled full screen, until its release: often Alt is let go first,
    // and that release of Enter would otherwise reach the game.
    SDL_Keycode toggleKey_ = SDLK_UNKNOWN;

    struct CloseController {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, CloseController> controller;
        float x = 0, y = 0;  // the left stick, -1 to 1
        platform::common::StickAsDpad stick;
    };
    // The controllers plugged in, by joystick instance id (what their events name).
    std::map<SDL_JoystickID, Pad> pads_;

public:
    // How many controllers are open.
    std::size_t padCount() const { return pads_.size(); }
};

}  // namespace platform::desktop
