/*
 * Checks the tables that turn keyboard names, gamepad buttons and wheel movement into the game's
 * keys and steps. One lookup serves both the SDL names and the browser's, so either spelling of a
 * key has to give the same answer, and a key the game has no use for gives none.
 */
#include "platform/common/Controls.h"

#include <gtest/gtest.h>

namespace platform::common {
namespace {

using engine::KeyCode;

TEST(Controls, KeysMeanTheSameUnderTheWindowsAndThePagesNames) {
    struct Named {
        const char* sdl;
        const char* browser;
        std::optional<KeyCode> heard;
    };
    const Named kKeys[] = {
        {"Escape", "Escape", KeyCode::Back},
        {"Left", "ArrowLeft", KeyCode::Left},
        {"Right", "ArrowRight", KeyCode::Right},
        {"Up", "ArrowUp", KeyCode::Up},
        {"Down", "ArrowDown", KeyCode::Down},
        {"Backspace", "Backspace", KeyCode::Backspace},
        {"Return", "Enter", KeyCode::Enter},
        {"Space", " ", KeyCode::Space},
        {"A", "a", KeyCode::A},
        {"Z", "Z", KeyCode::Z},
        {"Q", "q", engine::letterKey('Q')},
        {"Tab", "Tab", std::nullopt},
        {"1", "1", std::nullopt},
        {"F5", "F5", std::nullopt},
        {"Left Shift", "Shift", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Named& k : kKeys) {
        SCOPED_TRACE(k.browser);
        EXPECT_EQ(keyNamed(k.sdl), k.heard);
        EXPECT_EQ(keyNamed(k.browser), k.heard);
    }
    EXPECT_EQ(keyNamed("AB"), std::nullopt) << "a name, not a letter";
    // In UTF-8 this is two bytes, and neither is a letter from A to Z.
    EXPECT_EQ(keyNamed("é"), std::nullopt);
}

TEST(Controls, GamepadButtonsAndTheWheel) {
    EXPECT_EQ(padKey(PadButton::A), KeyCode::Enter);
    EXPECT_EQ(padKey(PadButton::Start), KeyCode::Enter);
    EXPECT_EQ(padKey(PadButton::B), KeyCode::Back);
    EXPECT_EQ(padKey(PadButton::Left), KeyCode::Left);
    EXPECT_EQ(padKey(PadButton::Down), KeyCode::Down);
    // Only the sign of the movement counts: 3.0 gives one step, not three, and -0.5 is already a
    // full step back.
    EXPECT_EQ(wheelStep(3.0), +1) << "rolled down: forward, as a tap";
    EXPECT_EQ(wheelStep(-0.5), -1);
    EXPECT_EQ(wheelStep(0.0), 0);
    EXPECT_FALSE(isShortcut(false, false, false)) << "Shift alone still plays";
    EXPECT_TRUE(isShortcut(false, true, false));
}

}  // namespace
}  // namespace platform::common
