#include "platform/desktop/InputMapper.h"

namespace desktop {

using Kind = HostInput::Kind;
using engine::TouchPhase;

std::optional<HostInput> InputMapper::map(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return mapMouseButton(event.button);
        case SDL_MOUSEMOTION: return mapMouseMotion(event.motion);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return mapFinger(event.type, event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return mapKey(event.type, event.key);
        case SDL_WINDOWEVENT: return mapWindowEvent(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return HostInput::of(Kind::Background);
        case SDL_APP_DIDENTERFOREGROUND: return HostInput::of(Kind::Foreground);
        case SDL_RENDER_DEVICE_RESET: return HostInput::of(Kind::RendererReset);
        // The target's pixels are gone but its textures are not: drawing again restores it.
        case SDL_RENDER_TARGETS_RESET: return HostInput::of(Kind::Exposed);
        case SDL_QUIT: return HostInput::of(Kind::Quit);
        default: return std::nullopt;
    }
}

HostInput InputMapper::touchAt(TouchPhase phase, engine::Vec2 windowPoint) const {
    HostInput in = HostInput::of(Kind::Touch);
    in.phase = phase;
    in.point = view_.screenToDesign(windowPoint);
    return in;
}

std::optional<HostInput> InputMapper::mapMouseButton(const SDL_MouseButtonEvent& e) {
    // Fingers arrive on their own; the mouse events SDL makes from them would count twice.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return std::nullopt;
    const engine::Vec2 at{float(e.x), float(e.y)};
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

std::optional<HostInput> InputMapper::mapKey(Uint32 type, const SDL_KeyboardEvent& e) const {
    const SDL_Keycode key = e.keysym.sym;
    if (type == SDL_KEYUP && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
        return HostInput::of(Kind::Back);
    if (type == SDL_KEYDOWN && key == SDLK_F11 && !e.repeat) return HostInput::of(Kind::ToggleFullscreen);
    return std::nullopt;
}

std::optional<HostInput> InputMapper::mapWindowEvent(const SDL_WindowEvent& e) const {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return HostInput::of(Kind::Background);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return HostInput::of(Kind::Foreground);
        case SDL_WINDOWEVENT_EXPOSED: return HostInput::of(Kind::Exposed);
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            HostInput in = HostInput::of(Kind::Resized);
            in.size = {float(e.data1), float(e.data2)};
            return in;
        }
        default: return std::nullopt;
    }
}

}  // namespace desktop
