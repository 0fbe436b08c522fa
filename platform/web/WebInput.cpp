#include "platform/web/WebInput.h"

#include <emscripten/html5.h>
#include <cstring>

namespace web {
namespace {

constexpr int kBackKey = 6;
constexpr int kMouseTouchId = 0;
// Finger ids follow the mouse's, so that the two never share one.
constexpr int kFirstFingerId = 1;

struct PageInput {
    WebHost* host;
    bool mousePressed = false;
};

engine::Vec2 targetPoint(long x, long y) { return {float(x), float(y)}; }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    const engine::Vec2 at = targetPoint(e->targetX, e->targetY);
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

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* data) {
    if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    static_cast<PageInput*>(data)->host->keyReleased(kBackKey);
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
    static PageInput input{&host};
    emscripten_set_mousedown_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(canvas, &input, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, &input, EM_FALSE, onTouch);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input, EM_FALSE, onKeyUp);
    emscripten_set_visibilitychange_callback(&input, EM_FALSE, onVisibility);
}

}  // namespace web
