/*
 * Checks how an InputMapper turns single SDL events into the game's HostInput values, or into
 * nothing. The small builders make one event each, a test passes it to map(), and the optional
 * result is compared with the expected kind and payload. The mapper keeps state between calls,
 * such as which pointer is down and whether an Enter press was used up, so the order of events
 * within a test matters and table-driven tests make a fresh Frame for each row. The controller
 * tests go through SDL's own event queue instead, because the mapper has to open a real SDL device
 * first.
 */
#include "platform/desktop/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::desktop {
namespace {

using Kind = HostInput::Kind;
using engine::TouchPhase;

// The point is in window pixels with y growing downwards, as SDL reports it. A `which` of 0 is an
// ordinary mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `state` is a mask of the buttons held during the move (SDL_BUTTON_LMASK and so on), not a button
// number as in mouseButton().
SDL_Event mouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The touch
// device is fixed, so only `id` tells two fingers apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Takes no modifiers; a test that needs Alt held sets keysym.mod on the returned event itself.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// The meaning of data1 and data2 depends on the window event: for a size change they are the new
// width and height, and the other events tested here leave them at 0.
SDL_Event windowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The assertion leaves only this helper when `in` is empty. That keeps the lines below from
// reading an empty optional, but the calling test still runs on.
void expectTouch(const std::optional<HostInput>& in, TouchPhase phase, engine::Vec2 at) {
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->kind, Kind::Touch);
    EXPECT_EQ(in->phase, phase);
    EXPECT_FLOAT_EQ(in->point.x, at.x);
    EXPECT_FLOAT_EQ(in->point.y, at.y);
}

// The view must stay declared before the mapper, since members are built in that order and the
// mapper is made from the view. Tests change the view afterwards and expect the next mapped point
// to follow it.
struct Frame {
    engine::GLView view{"Riddle Wheels", {800, 480}};
    InputMapper mapper{view};
};

// The frame is as large as the design area here, so only y changes, to 480 minus the window's y:
// 288 becomes 192, 280 becomes 200 and 270 becomes 210.
TEST(InputMapper, LeftButtonIsATouchInDesignPixelsWithYUp) {
    Frame f;
    expectTouch(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 360, 288)), TouchPhase::Began, {360, 192});
    expectTouch(f.mapper.map(mouseMotion(370, 280, SDL_BUTTON_LMASK)), TouchPhase::Moved, {370, 200});
    expectTouch(f.mapper.map(mouseButton(SDL_MOUSEBUTTONUP, 380, 270)), TouchPhase::Ended, {380, 210});
}

TEST(InputMapper, PointsFollowTheViewsFitOutsideTheDesignAreaInTheMargins) {
    struct FitCase {
        const char* name;
        engine::FitMode fit;
        engine::Size frame;
        engine::Vec2 window;
        engine::Vec2 design;
    };
    using engine::FitMode;
    // Aspect uses one scale and centres the picture. At 1280x720 the scale is min(1.6, 1.5) = 1.5,
    // the picture is 1200 wide and 40 pixels stay free on each side, so x 640 gives (640 - 40) /
    // 1.5 = 400 and x 10 gives -20: margin points are passed on, not clamped. Stretch scales each
    // axis by itself, so x 512 gives 512 / 1.6 = 320 and y 576 gives (720 - 576) / 1.5 = 96.
    const FitCase kCases[] = {
        {"designSize", FitMode::Aspect, {800, 480}, {320, 384}, {320, 96}},
        {"wide16by9", FitMode::Aspect, {1280, 720}, {640, 576}, {400, 96}},
        {"wide16by9LeftMargin", FitMode::Aspect, {1280, 720}, {10, 360}, {-20, 240}},
        {"square4by3", FitMode::Aspect, {800, 600}, {320, 480}, {320, 60}},
        {"square4by3BelowTheDesign", FitMode::Aspect, {800, 600}, {400, 590}, {400, -50}},
        {"stretchWide16by9", FitMode::Stretch, {1280, 720}, {512, 576}, {320, 96}},
        {"stretchSquare4by3", FitMode::Stretch, {800, 600}, {320, 480}, {320, 96}},
        {"stretchTopLeftCorner", FitMode::Stretch, {1280, 720}, {0, 0}, {0, 480}},
        {"stretchBottomRightCorner", FitMode::Stretch, {800, 600}, {800, 600}, {800, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Frame f;
        f.view.setFrameSize(c.frame);
        f.view.setFitMode(c.fit);
        // The window points in the table are whole numbers, so the casts to int lose nothing.
        expectTouch(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, int(c.window.x), int(c.window.y))),
                    TouchPhase::Began, c.design);
    }
}

// Two things must hold for a move to count: the mapper has seen the left press itself, and the
// event's mask still has the left button in it.
TEST(InputMapper, MotionCountsOnlyWhileTheLeftButtonIsHeld) {
    Frame f;
    EXPECT_FALSE(f.mapper.map(mouseMotion(10, 10, 0)));
    EXPECT_FALSE(f.mapper.map(mouseMotion(10, 10, SDL_BUTTON_LMASK)))
        << "held, but pressed outside the window";
    ASSERT_TRUE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
    // The press is being followed, yet this mask names only the right button, so the move is
    // dropped without ending the touch; the next line still gets its move.
    EXPECT_FALSE(f.mapper.map(mouseMotion(20, 20, SDL_BUTTON_RMASK)));
    EXPECT_TRUE(f.mapper.map(mouseMotion(20, 20, SDL_BUTTON_LMASK)));
    ASSERT_TRUE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONUP, 20, 20)));
    // The mask claims the left button is held, but the release above already ended the touch, so
    // the mask alone cannot revive it.
    EXPECT_FALSE(f.mapper.map(mouseMotion(30, 30, SDL_BUTTON_LMASK)));
}

TEST(InputMapper, OtherButtonsAreNotTouches) {
    Frame f;
    // The right button steps back (below), which is no touch.
    const auto right = f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    ASSERT_TRUE(right);
    EXPECT_NE(right->kind, Kind::Touch);
    EXPECT_FALSE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)));
}

// SDL can send a mouse event beside each finger event. If the mapper took both, one tap would
// reach the game twice, so the whole down, move and up sequence has to vanish.
TEST(InputMapper, MouseEventsMadeFromFingersAreIgnored) {
    Frame f;
    EXPECT_FALSE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(f.mapper.map(mouseMotion(20, 20, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
}

TEST(InputMapper, FingersUseFractionsOfTheWindow) {
    Frame f;
    f.view.setFrameSize({1280, 720});
    f.view.setFitMode(engine::FitMode::Stretch);
    // The fraction is scaled to the design area and y is turned over: 0.4 * 800 = 320 and (1 -
    // 0.8) * 480 = 96. With Stretch the picture fills the window, so the frame size drops out of
    // the result.
    expectTouch(f.mapper.map(finger(SDL_FINGERDOWN, 7, 0.4f, 0.8f)), TouchPhase::Began, {320, 96});
    expectTouch(f.mapper.map(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)), TouchPhase::Moved, {400, 240});
    expectTouch(f.mapper.map(finger(SDL_FINGERUP, 7, 0.25f, 0.25f)), TouchPhase::Ended, {200, 360});
}

// The first pointer down owns the touch until it goes up. Mouse and fingers share this one slot,
// so either kind blocks the other.
TEST(InputMapper, OnePointerAtATime) {
    Frame f;
    ASSERT_TRUE(f.mapper.map(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)));
    EXPECT_FALSE(f.mapper.map(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)));
    EXPECT_FALSE(f.mapper.map(finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)));
    EXPECT_FALSE(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
    // The release of a finger that was never followed must not end the first finger's touch; the
    // next line shows that touch still open.
    EXPECT_FALSE(f.mapper.map(finger(SDL_FINGERUP, 2, 0.8f, 0.8f)));
    expectTouch(f.mapper.map(finger(SDL_FINGERUP, 1, 0.5f, 0.5f)), TouchPhase::Ended, {400, 240});
    // Once the first finger is up the next pointer is followed.
    expectTouch(f.mapper.map(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240)), TouchPhase::Began, {400, 240});
    // The block works in the other direction too: the mouse button is down now, so a new finger is
    // ignored.
    EXPECT_FALSE(f.mapper.map(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)));
}

// A key press gives nothing and its release gives the key. Several SDL keys may share one game
// key, as Escape and AC_BACK both give Back, and keys the game has no use for give nothing on
// release either.
TEST(InputMapper, GameKeysCountWhenReleased) {
    using engine::KeyCode;
    struct KeyCase {
        SDL_Keycode sym;
        std::optional<KeyCode> heard;
    };
    const KeyCase kKeys[] = {
        {SDLK_ESCAPE, KeyCode::Back},
        {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},
        {SDLK_UP, KeyCode::Up},
        {SDLK_DOWN, KeyCode::Down},
        {SDLK_a, KeyCode::A},
        {SDLK_m, engine::letterKey('M')},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, std::nullopt},
        {SDLK_TAB, std::nullopt},
        {SDLK_F1, std::nullopt},
        {SDLK_LSHIFT, std::nullopt},
    };
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Frame f;
        EXPECT_FALSE(f.mapper.map(key(SDL_KEYDOWN, c.sym)));
        const auto up = f.mapper.map(key(SDL_KEYUP, c.sym));
        // Whether there is a result is settled first, so a missing or unwanted key fails here and
        // the lines below never read an empty optional.
        ASSERT_EQ(up.has_value(), c.heard.has_value());
        if (!up) continue;
        EXPECT_EQ(up->kind, Kind::Key);
        EXPECT_EQ(up->key, *c.heard);
    }
}

// The toggle happens on the press, and the release that follows must not reach the game as Enter.
// The release may arrive without the Alt modifier, so the mapper cannot judge by the release's
// modifiers and has to remember the press.
TEST(InputMapper, AltEnterTogglesFullScreenAndIsNoEnter) {
    struct ReleaseCase {
        const char* name;
        SDL_Keycode enter;
        // The modifiers the release of Enter comes with: none when Alt was let go first.
        Uint16 modOnRelease;
    };
    const ReleaseCase kReleases[] = {
        {"enterReleasedFirst", SDLK_RETURN, KMOD_LALT},
        {"altReleasedFirst", SDLK_RETURN, KMOD_NONE},
        {"keypadEnterReleasedFirst", SDLK_KP_ENTER, KMOD_LALT},
        {"altReleasedBeforeKeypadEnter", SDLK_KP_ENTER, KMOD_NONE},
    };
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.name);
        Frame f;
        SDL_Event down = key(SDL_KEYDOWN, c.enter), up = key(SDL_KEYUP, c.enter);
        down.key.keysym.mod = KMOD_LALT;
        up.key.keysym.mod = c.modOnRelease;
        const auto press = f.mapper.map(down);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->kind, Kind::ToggleFullscreen);
        SDL_Event held = down;
        held.key.repeat = 1;
        EXPECT_FALSE(f.mapper.map(held)) << "a held key repeats";
        EXPECT_FALSE(f.mapper.map(up));
        // Only the release of the toggling press is swallowed; the next Enter is the game's.
        EXPECT_FALSE(f.mapper.map(key(SDL_KEYDOWN, c.enter)));
        const auto next = f.mapper.map(key(SDL_KEYUP, c.enter));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->kind, Kind::Key);
        EXPECT_EQ(next->key, engine::KeyCode::Enter);
    }
}

// One step is made per wheel event or right press, at the pointer's position, with +1 for forward
// and -1 for back.
TEST(InputMapper, TheMouseWheelAndRightButtonStepWhereThePointerIs) {
    const auto wheel = [](int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.mouseX = 400;
        e.wheel.mouseY = 120;
        return e;
    };
    struct StepCase {
        const char* name;
        SDL_Event event;
        std::optional<int> steps;
    };
    // SDL's wheel y is positive when rolled away from the user, and the step has the opposite
    // sign, cut to one: -3 still gives +1. A flipped wheel reports the reverse, so its +1 counts
    // as -1 and gives +1 as well. A y of 0 gives no step.
    const StepCase kSteps[] = {
        {"wheelDownIsForward", wheel(-1), +1},
        {"wheelUpIsBack", wheel(+1), -1},
        {"aFastRollIsStillOneStep", wheel(-3), +1},
        {"flippedWheelDown", wheel(+1, SDL_MOUSEWHEEL_FLIPPED), +1},
        {"sidewaysOnly", wheel(0), std::nullopt},
        {"wheelFromATouch", wheel(-1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), std::nullopt},
        {"rightPress", mouseButton(SDL_MOUSEBUTTONDOWN, 400, 120, SDL_BUTTON_RIGHT), -1},
        {"rightRelease", mouseButton(SDL_MOUSEBUTTONUP, 400, 120, SDL_BUTTON_RIGHT), std::nullopt},
        {"middlePress", mouseButton(SDL_MOUSEBUTTONDOWN, 400, 120, SDL_BUTTON_MIDDLE), std::nullopt},
    };
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        Frame f;
        const auto in = f.mapper.map(c.event);
        ASSERT_EQ(in.has_value(), c.steps.has_value());
        if (!in) continue;
        EXPECT_EQ(in->kind, Kind::Step);
        EXPECT_EQ(in->steps, *c.steps);
        EXPECT_FLOAT_EQ(in->point.x, 400);
        // The pointer's window y of 120 is turned over like a touch: 480 - 120 = 360.
        EXPECT_FLOAT_EQ(in->point.y, 360);
    }
}

// The toggle acts on the press, so the repeats SDL sends while the key is held have to be filtered
// out; otherwise the window would flip back and forth.
TEST(InputMapper, F11TogglesFullScreenOncePerPress) {
    Frame f;
    const auto press = f.mapper.map(key(SDL_KEYDOWN, SDLK_F11));
    ASSERT_TRUE(press);
    EXPECT_EQ(press->kind, Kind::ToggleFullscreen);
    EXPECT_FALSE(f.mapper.map(key(SDL_KEYDOWN, SDLK_F11, 1))) << "a held key repeats";
    EXPECT_FALSE(f.mapper.map(key(SDL_KEYUP, SDLK_F11)));
}

TEST(InputMapper, WindowLifeEvents) {
    struct LifeCase {
        const char* name;
        SDL_Event event;
        Kind kind;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // Both background events of the app map to Background, so one trip to the background can yield
    // it twice. A lost render target only asks for a redraw, as an exposed window does, while a
    // device reset has a kind of its own.
    const LifeCase kCases[] = {
        {"minimized", windowEvent(SDL_WINDOWEVENT_MINIMIZED), Kind::Background},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), Kind::Background},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), Kind::Foreground},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), Kind::Foreground},
        {"appWillEnterBackground", app(SDL_APP_WILLENTERBACKGROUND), Kind::Background},
        {"appDidEnterBackground", app(SDL_APP_DIDENTERBACKGROUND), Kind::Background},
        {"appDidEnterForeground", app(SDL_APP_DIDENTERFOREGROUND), Kind::Foreground},
        {"quit", app(SDL_QUIT), Kind::Quit},
        {"deviceReset", app(SDL_RENDER_DEVICE_RESET), Kind::RendererReset},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), Kind::Exposed},
        {"targetsReset", app(SDL_RENDER_TARGETS_RESET), Kind::Exposed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Frame f;
        const auto in = f.mapper.map(c.event);
        ASSERT_TRUE(in);
        EXPECT_EQ(in->kind, c.kind);
    }
    Frame f;
    EXPECT_FALSE(f.mapper.map(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)))
        << "losing focus keeps the game running";
}

TEST(InputMapper, SizeChangesCarryTheWindowSize) {
    Frame f;
    const auto in = f.mapper.map(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, Kind::Resized);
    EXPECT_FLOAT_EQ(in->size.width, 1280);
    EXPECT_FLOAT_EQ(in->size.height, 720);
}

// A controller plugged into SDL's virtual joystick driver, as a player plugs one in while
// the window is open: the mapper opens it when it is announced, hears its D-pad, face
// buttons and left stick as the game's keys, and closes it when it is pulled out.
class VirtualPad : public ::testing::Test {
protected:
    // Plugs in a controller with every button and axis; its device index.
    static int plugIn() {
        // press() and stick() use SDL's controller button and axis values directly as indices, so
        // the counts must cover both enums in full. The type makes SDL announce the device as a
        // game controller and not just as a joystick.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "riddle test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // The order matters: the subsystem must run before a device can be attached, and the mapper
    // opens the controller only when pump() hands it the announcement.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = plugIn();
        ASSERT_GE(index_, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(f_.mapper.padCount(), 1u) << "the plugged-in controller was not opened";
        // SDL finds a joystick by instance id only while it is open, and it is the mapper that
        // opened it. The pointer is therefore borrowed and is not closed by the fixture.
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
        ASSERT_NE(joystick_, nullptr);
    }
    // An index of -1 means nothing is plugged in, either because attaching failed or because the
    // test already pulled the controller out.
    void TearDown() override {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // The game keys SDL's pending events make.
    std::vector<engine::KeyCode> pump() {
        // Values set on the virtual joystick become events only when SDL updates its joysticks, so
        // this has to come before the queue is read.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        std::vector<engine::KeyCode> keys;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Every event goes through the mapper, not just button events, because the device
            // added and removed events are what make it open and close controllers.
            const auto in = f_.mapper.map(e);
            if (in && in->kind == Kind::Key) keys.push_back(in->key);
        }
        return keys;
    }
    // The press is pumped before the release is set. Without that, SDL would find the button
    // unchanged at its next update and make no event at all. Keys from both halves are joined, so
    // a key sent twice would show.
    std::vector<engine::KeyCode> press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
        std::vector<engine::KeyCode> keys = pump();
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
        const std::vector<engine::KeyCode> more = pump();
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    }
    // Both axes are set before pumping, so SDL sees them in the same update. The stick then stays
    // where it was put until the next call.
    std::vector<engine::KeyCode> stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
        return pump();
    }

    Frame f_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, ButtonsAreTheGameKeysOnce) {
    using engine::KeyCode;
    const std::pair<SDL_GameControllerButton, KeyCode> kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Enter},          {SDL_CONTROLLER_BUTTON_START, KeyCode::Enter},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Back},           {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right}, {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
    };
    for (const auto& [button, key] : kButtons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
        // SDL reports one press both as a joystick and as a controller event, and a release
        // follows. The exact one-element list fails if more than one of them made a key.
        EXPECT_EQ(press(button), std::vector<KeyCode>{key}) << "one press, one key";
    }
    EXPECT_TRUE(press(SDL_CONTROLLER_BUTTON_X).empty()) << "X means nothing to the game";
}

TEST_F(VirtualPad, TheLeftStickPushedIsOneMoveUntilItComesBack) {
    using engine::KeyCode;
    // kFull is 32767 and kHalfway is 16383, so the push threshold lies above 16383. A push makes
    // its key once and then waits for the stick to return.
    constexpr Sint16 kFull = SDL_JOYSTICK_AXIS_MAX, kHalfway = SDL_JOYSTICK_AXIS_MAX / 2;
    EXPECT_TRUE(stick(kHalfway, 0).empty()) << "a push short of the threshold";
    EXPECT_EQ(stick(kFull, 0), std::vector<KeyCode>{KeyCode::Right});
    EXPECT_TRUE(stick(kFull, 1000).empty()) << "held out: no second press";
    EXPECT_TRUE(stick(kHalfway, 0).empty()) << "not back under the release line yet";
    EXPECT_TRUE(stick(0, 0).empty());
    EXPECT_EQ(stick(0, -kFull), std::vector<KeyCode>{KeyCode::Up}) << "SDL's y grows downwards";
    // Centring between pushes re-arms the stick; without it the next push would count as the old
    // one still held out.
    stick(0, 0);
    EXPECT_EQ(stick(-kFull, kHalfway), std::vector<KeyCode>{KeyCode::Left}) << "the larger axis wins";
    stick(0, 0);
    EXPECT_EQ(stick(0, kFull), std::vector<KeyCode>{KeyCode::Down});
}

TEST_F(VirtualPad, APulledOutControllerIsClosedAndAnotherIsOpened) {
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    // Forgetting the index keeps TearDown() from detaching a device that is already gone.
    index_ = -1;
    // The mapper learns of the removal only from the queued event, so the count cannot drop before
    // this.
    pump();
    EXPECT_EQ(f_.mapper.padCount(), 0u);
    index_ = plugIn();
    ASSERT_GE(index_, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(f_.mapper.padCount(), 1u) << "a controller plugged in later is opened too";
}

}  // namespace
}  // namespace platform::desktop
