#include "platform/desktop/InputMapper.h"

namespace desktop {

using Kind = HostInput::Kind;
using engine::TouchPhase;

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
        case SDL_WINDOWEVENT:
            return mapWindowEvent(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return HostInput::of(Kind::Background);
        case SDL_APP_DIDENTERFOREGROUND:
            return HostInput::of(Kind::Foreground);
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
    if (e.which == SDL_TOUCH_MOUSEID || e.y == 0) return std::nullopt;
    int y = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    // Rolling towards the player (down) steps forward, as a tap does.
    return stepAt({float(e.mouseX), float(e.mouseY)}, y < 0 ? +1 : -1);
}

std::optional<HostInput> InputMapper::mapMouseButton(const SDL_MouseButtonEvent& e) {
    // Fingers arrive on their own; the mouse events SDL makes from them would count twice.
    if (e.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const engine::Vec2 at{float(e.x), float(e.y)};
    if (e.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN) return stepAt(at, -1);
    if (e.button != SDL_BUTTON_LEFT) return std::nullopt;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (pointer_ != Pointer::None) return std::nullopt;
        pointer_ = Pointer::Mouse;
        return touchAt(TouchPhase::Began, at);
    }
    if (pointer_ != Pointer::Mouse) return std::nullopt;
    pointer_ = Pointer::None;
    return touchAt(TouchPhase::Ended, at);
}

std::optional<HostInput> InputMapper::mapMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::Mouse || !(e.state & SDL_BUTTON_LMASK))
        return std::nullopt;
    return touchAt(TouchPhase::Moved, {float(e.x), float(e.y)});
}

std::optional<HostInput> InputMapper::mapFinger(Uint32 type, const SDL_TouchFingerEvent& e) {
    const bool ours = pointer_ == Pointer::Finger && e.touchId == touchId_ && e.fingerId == fingerId_;
    // Finger positions are fractions of the window.
    const engine::Size frame = view_.frameSize();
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
    pointer_ = Pointer::None;
    return touchAt(TouchPhase::Ended, at);
}

namespace {
// The keys the game hears, by what SDL calls them under the keyboard's layout.
std::optional<engine::KeyCode> gameKey(SDL_Keycode key) {
    using engine::KeyCode;
    if (key >= SDLK_a && key <= SDLK_z) return engine::letterKey(char('A' + (key - SDLK_a)));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return std::nullopt;
    }
}

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }
}  // namespace

std::optional<HostInput> InputMapper::mapKey(Uint32 type, const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (type == SDL_KEYDOWN) {
        if (!(key == SDLK_F11 || (alt && isEnter(key))) || e.repeat) return std::nullopt;
        toggleKey_ = key;
        return HostInput::of(Kind::ToggleFullscreen);
    }
    if (key == toggleKey_) {
        toggleKey_ = SDLK_UNKNOWN;
        return std::nullopt;
    }
    // Alt+Enter is the fullscreen toggle, not an Enter; other shortcuts are the desktop's.
    if (alt || (e.keysym.mod & (KMOD_CTRL | KMOD_GUI))) return std::nullopt;
    const std::optional<engine::KeyCode> code = gameKey(key);
    if (!code) return std::nullopt;
    HostInput in = HostInput::of(Kind::Key);
    in.key = *code;
    return in;
}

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
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            HostInput in = HostInput::of(Kind::Resized);
            in.size = {float(e.data1), float(e.data2)};
            return in;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace desktop
