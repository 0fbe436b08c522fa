/*
 * Translates SDL events one at a time into at most one `HostInput`, with window points turned into
 * design pixels by the view. Mouse and fingers compete for a single pointer, held from press to
 * release, so the game sees one touch at a time. Keyboard and controller input both end as the
 * game's key codes. Controllers must first be announced by a device event, as buttons and sticks
 * of pads that are not open are ignored.
 */
#include "platform/desktop/InputMapper.h"

namespace platform::desktop {

using Kind = HostInput::Kind;
using engine::TouchPhase;

// Changes the remembered pointer, toggle key and pads, so pass each event once and in the order
// SDL gave it.
std::optional<HostInput> InputMapper::map(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mapMouseButton(event.button);
        case SDL_MOUSEMOTION:
            return mapMouseMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return mapWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return mapFinger(event.type, event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return mapKey(event.type, event.key);
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            return mapControllerDevice(event.cdevice);
        case SDL_CONTROLLERBUTTONDOWN:
            return mapControllerButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            return mapControllerAxis(event.caxis);
        case SDL_WINDOWEVENT:
            return mapWindowEvent(event.window);
        // Both steps of going to the background give the same input, so the host can hear
        // Background twice in a row.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return HostInput::of(Kind::Background);
        case SDL_APP_DIDENTERFOREGROUND:
            return HostInput::of(Kind::Foreground);
        // Here the textures are lost as well, so a plain redraw is not enough and the host gets a
        // kind of its own.
        case SDL_RENDER_DEVICE_RESET:
            return HostInput::of(Kind::RendererReset);
        // The target's pixels are gone but its textures are not: drawing again restores it.
        case SDL_RENDER_TARGETS_RESET:
            return HostInput::of(Kind::Exposed);
        case SDL_QUIT:
            return HostInput::of(Kind::Quit);
        default:
            return std::nullopt;
    }
}

HostInput InputMapper::touchAt(TouchPhase phase, engine::Vec2 windowPoint) const {
    HostInput in = HostInput::of(Kind::Touch);
    in.phase = phase;
    in.point = view_.screenToDesign(windowPoint);
    return in;
}

HostInput InputMapper::stepAt(engine::Vec2 windowPoint, int steps) const {
    HostInput in = HostInput::of(Kind::Step);
    in.point = view_.screenToDesign(windowPoint);
    in.steps = steps;
    return in;
}

std::optional<HostInput> InputMapper::mapWheel(const SDL_MouseWheelEvent& e) const {
    // A purely sideways roll has `y` 0 and is no step.
    if (e.which == SDL_TOUCH_MOUSEID || e.y == 0) return std::nullopt;
    // A flipped wheel reports the opposite sign, so it is turned back first. A normal roll down
    // has `y` -1 and passes 1 to `wheelStep`; a flipped one arrives as 1, becomes -1 here and
    // passes 1 too.
    int y = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    // SDL counts a roll away from the player (up) positive.
    return stepAt({float(e.mouseX), float(e.mouseY)}, platform::common::wheelStep(-y));
}

std::optional<HostInput> InputMapper::mapMouseButton(const SDL_MouseButtonEvent& e) {
    // Fingers arrive on their own; the mouse events SDL makes from them would count twice.
    if (e.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const engine::Vec2 at{float(e.x), float(e.y)};
    if (e.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN)
        return stepAt(at, platform::common::kRightButtonStep);
    // The release of the right button also falls through to here and is dropped, since its step
    // was made on the press.
    if (e.button != SDL_BUTTON_LEFT) return std::nullopt;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A finger already down owns the pointer, so this press is ignored, and its release is
        // then dropped below because the pointer is not the mouse's.
        if (pointer_ != Pointer::None) return std::nullopt;
        pointer_ = Pointer::Mouse;
        return touchAt(TouchPhase::Began, at);
    }
    if (pointer_ != Pointer::Mouse) return std::nullopt;
    pointer_ = Pointer::None;
    return touchAt(TouchPhase::Ended, at);
}

std::optional<HostInput> InputMapper::mapMouseMotion(const SDL_MouseMotionEvent& e) {
    // Motion counts only as a drag: the press must have been taken as a touch and the left button
    // must still be held.
    if (e.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::Mouse || !(e.state & SDL_BUTTON_LMASK))
        return std::nullopt;
    return touchAt(TouchPhase::Moved, {float(e.x), float(e.y)});
}

std::optional<HostInput> InputMapper::mapFinger(Uint32 type, const SDL_TouchFingerEvent& e) {
    // Both ids are compared, as a finger id is only meaningful together with its touch device.
    const bool ours = pointer_ == Pointer::Finger && e.touchId == touchId_ && e.fingerId == fingerId_;
    // Finger positions are fractions of the window.
    const engine::Size frame = view_.frameSize();
    // At `x` 0.5 in a frame 800 wide the finger is at 400, the same window coordinates the mouse
    // uses.
    const engine::Vec2 at{e.x * frame.width, e.y * frame.height};
    if (type == SDL_FINGERDOWN) {
        if (pointer_ != Pointer::None) return std::nullopt;
        pointer_ = Pointer::Finger;
        touchId_ = e.touchId;
        fingerId_ = e.fingerId;
        return touchAt(TouchPhase::Began, at);
    }
    if (!ours) return std::nullopt;
    if (type == SDL_FINGERMOTION) return touchAt(TouchPhase::Moved, at);
    // Only the finger's release is left at this point; freeing the pointer lets the next finger or
    // the mouse begin a touch.
    pointer_ = Pointer::None;
    return touchAt(TouchPhase::Ended, at);
}

namespace {
bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

HostInput keyInput(engine::KeyCode code) {
    HostInput in = HostInput::of(Kind::Key);
    in.key = code;
    return in;
}
}  // namespace

// A press can only toggle full screen; the game's own keys are taken from the release.
std::optional<HostInput> InputMapper::mapKey(Uint32 type, const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (type == SDL_KEYDOWN) {
        // Repeats are dropped so that holding the key toggles once and does not flicker between
        // the two modes.
        if (!(key == SDLK_F11 || (alt && isEnter(key))) || e.repeat) return std::nullopt;
        toggleKey_ = key;
        return HostInput::of(Kind::ToggleFullscreen);
    }
    // After Alt+Enter the release of Enter ends here even if Alt is already up, and the key is
    // forgotten so that the next plain Enter counts.
    if (key == toggleKey_) {
        toggleKey_ = SDLK_UNKNOWN;
        return std::nullopt;
    }
    // Alt+Enter is the fullscreen toggle, not an Enter; other shortcuts are the desktop's.
    if (platform::common::isShortcut(alt, e.keysym.mod & KMOD_CTRL, e.keysym.mod & KMOD_GUI))
        return std::nullopt;
    // The lookup goes by SDL's name for the key; a key without a match gives no input.
    const std::optional<engine::KeyCode> code = platform::common::keyNamed(SDL_GetKeyName(key));
    if (!code) return std::nullopt;
    return keyInput(*code);
}

// Only keeps `pads_` up to date and never gives the game an input.
std::optional<HostInput> InputMapper::mapControllerDevice(const SDL_ControllerDeviceEvent& e) {
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Erasing the entry also closes the controller through its deleter; an unknown id changes
        // nothing.
        pads_.erase(e.which);
        return std::nullopt;
    }
    // An added device's `which` is its index among the joysticks, not yet an instance id.
    SDL_GameController* opened = SDL_GameControllerOpen(e.which);
    if (!opened) return std::nullopt;
    // Button, axis and removal events carry this instance id, so it has to be the map's key. SDL
    // counts the opens of a device, so closing a duplicate below leaves the stored handle open.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
    // SDL may announce a controller that was already there when the subsystem started twice.
    if (pads_.count(id)) SDL_GameControllerClose(opened);
    else pads_[id].controller.reset(opened);
    return std::nullopt;
}

namespace {
std::optional<platform::common::PadButton> padButton(Uint8 button) {
    using platform::common::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Acts on the press, unlike the keyboard, because controller releases are not passed on by `map`.
std::optional<HostInput> InputMapper::mapControllerButton(const SDL_ControllerButtonEvent& e) const {
    const std::optional<platform::common::PadButton> button = padButton(e.button);
    if (!button || !pads_.count(e.which)) return std::nullopt;
    return keyInput(platform::common::padKey(*button));
}

std::optional<HostInput> InputMapper::mapControllerAxis(const SDL_ControllerAxisEvent& e) {
    const auto pad = pads_.find(e.which);
    if (pad == pads_.end()) return std::nullopt;
    // Dividing by 32767 puts full right at 1; full left, -32768, comes out a hair below -1.
    const float at = float(e.value) / SDL_JOYSTICK_AXIS_MAX;
    // An event carries one axis only, so the value is stored and the stick is judged with the last
    // known value of the other. Other axes, such as the right stick and triggers, are left out.
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->second.x = at;
    else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->second.y = at;
    else return std::nullopt;
    const std::optional<platform::common::PadButton> pushed =
        pad->second.stick.moved(pad->second.x, pad->second.y);
    if (!pushed) return std::nullopt;
    return keyInput(platform::common::padKey(*pushed));
}

// Hiding and minimizing both count as going to the background, and showing or restoring as coming
// back.
std::optional<HostInput> InputMapper::mapWindowEvent(const SDL_WindowEvent& e) const {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return HostInput::of(Kind::Background);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return HostInput::of(Kind::Foreground);
        case SDL_WINDOWEVENT_EXPOSED:
            return HostInput::of(Kind::Exposed);
        // SDL sends this for size changes by the user and by the program alike, so the separate
        // resized event is not needed.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            HostInput in = HostInput::of(Kind::Resized);
            in.size = {float(e.data1), float(e.data2)};
            return in;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform::desktop
