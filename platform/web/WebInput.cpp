#include "platform/web/WebInput.h"

#include "platform/common/Controls.h"

#include <emscripten/html5.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace platform::web {
namespace {

constexpr int kMouseTouchId = 0;
constexpr int kRightButton = 2;
// Finger ids follow the mouse's, so that the two never share one.
constexpr int kFirstFingerId = 1;

struct PageInput {
    WebHost* host;
    bool mousePressed = false;
    // The wheel's roll since its last step, in notches: a touchpad sends many small amounts.
    double wheelRoll = 0;
};

engine::Vec2 targetPoint(long x, long y) { return {float(x), float(y)}; }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    const engine::Vec2 at = targetPoint(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == kRightButton) {
        input.host->step(at, platform::common::kRightButtonStep);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        input.mousePressed = true;
        input.host->touch(engine::TouchPhase::Began, kMouseTouchId, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && input.mousePressed) {
        input.host->touch(engine::TouchPhase::Moved, kMouseTouchId, at);
    } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) || type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        if (!input.mousePressed) return EM_FALSE;
        input.mousePressed = false;
        input.host->touch(engine::TouchPhase::Ended, kMouseTouchId, at);
    }
    return EM_FALSE;
}

engine::TouchPhase phaseOf(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return engine::TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return engine::TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return engine::TouchPhase::Ended;
        default:
            return engine::TouchPhase::Cancelled;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        input.host->touch(phaseOf(type), kFirstFingerId + int(t.identifier),
                          targetPoint(t.targetX, t.targetY));
    }
    // Handled here: the browser neither scrolls nor makes mouse events of the fingers too.
    return EM_TRUE;
}

// A notch of a mouse wheel in each of the wheel event's units (pixels, lines, pages):
// browsers roll 50 to 120 pixels or 3 lines a notch.
double notchesOf(const EmscriptenWheelEvent& e) {
    switch (e.deltaMode) {
        case DOM_DELTA_PIXEL:
            return e.deltaY / 50;
        case DOM_DELTA_LINE:
            return e.deltaY / 3;
        default:
            return e.deltaY;
    }
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    const double roll = notchesOf(*e);
    // A turn of direction starts afresh, so the first notch back is heard at once.
    if (roll * input.wheelRoll < 0) input.wheelRoll = 0;
    input.wheelRoll += roll;
    if (std::fabs(input.wheelRoll) >= 1) {
        input.host->step(targetPoint(e->mouse.targetX, e->mouse.targetY),
                         platform::common::wheelStep(input.wheelRoll));
        input.wheelRoll = 0;
    }
    // The page neither scrolls nor zooms under the game.
    return EM_TRUE;
}

// The game hears a key when it is let go, as on the desktop; its press is kept from the
// browser too (Space and the arrows would scroll, Backspace would go back a page). While no
// game runs (the closing overlay) the keys are the page's, for its button.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    WebHost& host = *static_cast<PageInput*>(data)->host;
    if (!host.isRunning() || platform::common::isShortcut(e->altKey, e->ctrlKey, e->metaKey)) return EM_FALSE;
    const std::optional<engine::KeyCode> key = platform::common::keyNamed(e->key);
    if (!key) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) host.keyReleased(*key);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    WebHost& host = *static_cast<PageInput*>(data)->host;
    if (e->hidden) host.pageHidden();
    else host.pageVisible();
    return EM_FALSE;
}

}  // namespace

void listenToPage(const char* canvas, WebHost& host) {
    // Lives as long as the page: the browser calls its listeners for as long as it shows it.
    static PageInput input{&host};
    emscripten_set_mousedown_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_wheel_callback(canvas, &input, EM_FALSE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(&input, EM_FALSE, onVisibility);
}

namespace {

// The standard gamepad's button numbers (the Gamepad API's "standard" mapping).
struct StandardButton {
    int index;
    platform::common::PadButton button;
};
constexpr StandardButton kStandardButtons[] = {
    {0, platform::common::PadButton::A},      {1, platform::common::PadButton::B},
    {9, platform::common::PadButton::Start},  {12, platform::common::PadButton::Up},
    {13, platform::common::PadButton::Down},  {14, platform::common::PadButton::Left},
    {15, platform::common::PadButton::Right},
};
constexpr int kPads = 4;

struct PadMemory {
    std::array<bool, 16> held{};
    platform::common::StickAsDpad stick;
};

}  // namespace

bool readGamepads(WebHost& host) {
    static std::array<PadMemory, kPads> pads;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    const int count = std::min(emscripten_get_num_gamepads(), kPads);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        PadMemory& pad = pads[std::size_t(i)];
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) {
            pad = PadMemory{};
            continue;
        }
        any = true;
        for (const StandardButton& b : kStandardButtons) {
            const bool down = b.index < state.numButtons && state.digitalButton[b.index];
            bool& held = pad.held[std::size_t(b.index)];
            if (down && !held) host.keyReleased(platform::common::padKey(b.button));
            held = down;
        }
        if (state.numAxes >= 2) {
            const std::optional<platform::common::PadButton> pushed =
                pad.stick.moved(float(state.axis[0]), float(state.axis[1]));
            if (pushed) host.keyReleased(platform::common::padKey(*pushed));
        }
    }
    return any;
}

}  // namespace platform::web
