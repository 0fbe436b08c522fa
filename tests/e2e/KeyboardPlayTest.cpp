/*
 * Plays the game headless with keys and mouse wheel steps and checks what it prints. Inputs are
 * turned into a Script that walks from the splash through the menu, play runs it in a new process,
 * and the events read back are checked. Inside a level the evidence is the dumped scene, reduced
 * to a WheelRow; on the level select, and when leaving a level, it is the transitions. The runs of
 * one test share a data directory, so progress stored by one would reach the next unless the test
 * rewrites or removes it.
 */
#include "tests/e2e/RiddleProgram.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

using KeyboardPlay = RiddleRun;

const game::LevelSpec& kLevel1 = game::kLevels[0];
constexpr const char* kHighlightImage = "Level1to20/highlight.png";

// What a level's dump shows of its wheels: their letters, left to right, and the wheel the
// highlight sits on (nothing while it is not drawn).
struct WheelRow {
    std::string letters;
    std::optional<std::size_t> highlighted;
};

// Joins the layer's direct Label children in child order, so that order has to be the wheels'
// order, and any other label placed directly on the layer would lengthen the string.
WheelRow wheelRowOf(const nlohmann::json& dump, const game::LevelSpec& record) {
    WheelRow row;
    const nlohmann::json& layer = dump["scene"]["children"].at(0);
    for (const auto& node : layer["children"]) {
        if (node["type"] == "Label") row.letters += node["text"].get<std::string>();
        if (node.value("image", "") != kHighlightImage) continue;
        EXPECT_FALSE(row.highlighted) << "two highlights";
        for (std::size_t i = 0; i < record.wheelCount(); ++i) {
            const engine::Vec2 w = wheelOf(record, i);
            // The match is exact, with no tolerance: the highlight must sit at the very point
            // wheelOf computes, not merely near it.
            if (node["x"] == w.x && node["y"] == w.y) row.highlighted = i;
        }
        EXPECT_TRUE(row.highlighted) << "a highlight on no wheel: " << node.dump();
    }
    return row;
}

// An input on a level: a key by its script name, or a step at wheel `wheel` (or the door).
struct Input {
    std::string key;
    // Read only when `key` is empty; -1 aims the step away from the wheels.
    int wheel = -1;
    // Positive turns a letter forward or a page on, negative turns back.
    int steps = 0;
};
Input key(const std::string& name) { return {name}; }
Input stepOn(int wheel, int steps) { return {"", wheel, steps}; }

// The inputs begin once the fade into level 1 has run its 60 frames; each then takes one frame, so
// they arrive on consecutive frames.
Script level1With(const std::vector<Input>& inputs) {
    Script s = toLevelSelect();
    s.tap(cellOnScreen(1)).frames(kFadeFrames);
    for (const Input& in : inputs) {
        if (!in.key.empty()) s.key(in.key);
        else s.step(in.wheel >= 0 ? wheelOf(kLevel1, std::size_t(in.wheel)) : kDoor, in.steps);
    }
    s.frames(2).dump();
    return s;
}

TEST_F(KeyboardPlay, KeysAndTheMouseTurnTheWheelsOfALevel) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        WheelRow expected;
    };
    // The first right already moves from wheel 0 to wheel 1, so seven of them reach wheel 7, the
    // last of eight.
    const std::vector<Input> toLast(7, key("right"));
    std::vector<Input> lastThenX = toLast;
    lastThenX.push_back(key("x"));
    // A first key acts from wheel 0 even though no highlight shows yet. In mouseAndKeysMix the
    // step turns A to B without a highlight, up turns B to C and shows it on wheel 0, and "c"
    // finds C already there and moves on to wheel 1.
    const Case kCases[] = {
        {"touchPlayShowsNoHighlight", {}, {"ABCDEFGH", std::nullopt}},
        {"rightMovesTheHighlight", {key("right")}, {"ABCDEFGH", 1}},
        {"leftStopsAtTheFirstWheel", {key("left")}, {"ABCDEFGH", 0}},
        {"rightStopsAtTheLastWheel", std::vector<Input>(9, key("right")), {"ABCDEFGH", 7}},
        {"upStepsAsATapDoes", {key("up")}, {"BBCDEFGH", 0}},
        {"upFromZIsA", std::vector<Input>(26, key("up")), {"ABCDEFGH", 0}},
        {"downStepsBack", {key("down")}, {"ZBCDEFGH", 0}},
        {"upThenDownOnTheSecondWheel", {key("right"), key("up"), key("up"), key("down")}, {"ACCDEFGH", 1}},
        {"aLetterTurnsToItAndMovesOn", {key("s")}, {"SBCDEFGH", 1}},
        {"capitalsToo", {key("S")}, {"SBCDEFGH", 1}},
        {"backspaceMovesBack", {key("s"), key("backspace")}, {"SBCDEFGH", 0}},
        {"typedLettersFillTheRow", {key("s"), key("u"), key("n")}, {"SUNDEFGH", 3}},
        {"aLetterOnTheLastWheelStaysThere", lastThenX, {"ABCDEFGX", 7}},
        {"spaceOnAnUnsolvedLevelDoesNothing", {key("space"), key("enter")}, {"ABCDEFGH", std::nullopt}},
        {"wheelDownStepsForward", {stepOn(2, +1)}, {"ABDDEFGH", std::nullopt}},
        {"wheelUpAndRightButtonStepBack", {stepOn(0, -1), stepOn(1, -1)}, {"ZACDEFGH", std::nullopt}},
        {"aStepOffTheWheelsDoesNothing", {stepOn(-1, +1)}, {"ABCDEFGH", std::nullopt}},
        {"mouseAndKeysMix", {stepOn(0, +1), key("up"), key("c")}, {"CBCDEFGH", 1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome run = play(level1With(c.inputs));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = run.named("dump");
        ASSERT_EQ(dumps.size(), 1u);
        const WheelRow row = wheelRowOf(dumps[0], kLevel1);
        EXPECT_EQ(row.letters, c.expected.letters);
        EXPECT_EQ(row.highlighted, c.expected.highlighted);
        // The three are splash to menu, menu to level select, and level select to level 1.
        EXPECT_EQ(run.named("transition").size(), 3u) << "the level was left";
        // A store would also change the progress the next case starts from.
        EXPECT_TRUE(run.named("store").empty());
    }
}

TEST_F(KeyboardPlay, EscapeLeavesALevelAndBackspaceDoesNot) {
    for (const auto& [name, leaves] :
         {std::pair{"escape", true}, std::pair{"back", true}, std::pair{"backspace", false}}) {
        SCOPED_TRACE(name);
        const Outcome run = play(level1With({key(name)}));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto fades = run.named("transition");
        // A transition is reported when its fade starts, so the two frames level1With adds are
        // enough to see a fourth one.
        ASSERT_EQ(fades.size(), leaves ? 4u : 3u);
        if (leaves) {
            EXPECT_EQ(fades.back()["to"], "LevelScene");
        }
    }
}

TEST_F(KeyboardPlay, KeysAndTheMouseWheelTurnThePagesOfTheLevelSelect) {
    // Not a key of the program: the loop below turns it into a pause that lets a page slide
    // finish.
    const Input wait{"wait"};
    struct Case {
        const char* name;
        int best;  // page 1 (levels 17 to 32) opens first from 17 on
        std::vector<Input> inputs;
        std::vector<std::string> fadesTo;
    };
    // With 20 as best level, page 1 opens and enter picks 20; one page back all sixteen are open,
    // so it picks 16; one page on, levels 33 to 48 are closed and nothing happens.
    const Case kCases[] = {
        {"enterOpensTheHighestOpenLevelOfThePage", 20, {key("enter")}, {"Level20"}},
        {"enterOnAFreshStartOpensLevelOne", 1, {key("enter")}, {"Level1"}},
        {"leftTurnsBackAPage", 20, {key("left"), wait, key("enter")}, {"Level16"}},
        {"rightTurnsOnToAPageWithNothingOpen", 20, {key("right"), wait, key("enter")}, {}},
        {"wheelUpTurnsBack", 20, {stepOn(-1, -1), wait, key("enter")}, {"Level16"}},
        {"wheelDownTurnsOn", 20, {stepOn(-1, -1), wait, stepOn(-1, +1), wait, key("enter")}, {"Level20"}},
        {"thereAndBackAgain", 40, {key("right"), wait, key("left"), wait, key("enter")}, {"Level40"}},
        {"noPageBeforeTheFirst", 20, {key("left"), wait, key("left"), wait, key("enter")}, {"Level16"}},
        {"noPageAfterTheLast",
         65,
         {key("right"), wait, key("right"), wait, key("right"), wait, key("enter")},
         {"Level64"}},
        {"enterDuringASlideIsIgnored", 20, {key("left"), key("enter")}, {}},
        {"escapeIsBack", 20, {key("escape")}, {"MainMenuScene"}},
        {"backspaceIsNotBack", 20, {key("backspace"), key("space"), key("a")}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The directory must exist first, since ofstream does not create it. The temporary stream
        // closes at the end of its statement, so the file is complete before the program starts.
        fs::create_directories(data());
        std::ofstream(data() / "store.json") << nlohmann::json{{"BestLevel", c.best}}.dump();
        Script s = toLevelSelect();
        for (const Input& in : c.inputs) {
            if (in.key == "wait") s.frames(kFadeFrames + 2);
            else if (!in.key.empty()) s.key(in.key);
            else s.step({400, 240}, in.steps);
        }
        s.frames(kFadeFrames);
        const Outcome run = play(s);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> to;
        const auto fades = run.named("transition");
        // Skips the two fades that lead to the level select.
        for (std::size_t i = 2; i < fades.size(); ++i) to.push_back(fades[i]["to"]);
        EXPECT_EQ(to, c.fadesTo);
    }
}

// The progress a run leaves: every store and flush event and the file.
struct Progress {
    std::vector<std::string> stored;
    nlohmann::json file;
    bool operator==(const Progress&) const = default;
};

TEST_F(KeyboardPlay, ALevelSolvedByKeysAloneStoresWhatTapsStore) {
    const auto progressOf = [this](const Script& s) {
        // Both runs must begin without progress, or the second would start from what the first
        // stored.
        fs::remove_all(data());
        const Outcome run = play(s);
        // An ASSERT cannot stand here, because it returns void and this lambda returns a Progress.
        EXPECT_EQ(run.status, 0) << run.err;
        Progress p;
        for (const auto& e : run.events)
            if (e["event"] == "store" || e["event"] == "flush" || e["event"] == "host")
                p.stored.push_back(describe(e));
        // "412 store BestLevel=2" becomes " store BestLevel=2".
        for (std::string& line : p.stored) line.erase(0, line.find(' '));  // the frames differ
        p.file = storeFile();
        EXPECT_EQ(run.named("transition").back()["to"], "Level2");
        return p;
    };
    Script byTaps = solveLevel1AndMoveOn();
    Script byKeys = toMenu();
    byKeys.tap(kPlayButton).frames(kFadeFrames).key("enter").frames(kFadeFrames);
    // Answers are in capitals, so 'S' is sent as "s". Each letter moves the highlight on, so no
    // arrow keys are needed.
    for (char c : kLevel1.answer) byKeys.key(std::string(1, char(c - 'A' + 'a')));
    // On the solved level enter does what the tap on the door does in the other script.
    byKeys.frames(2).key("enter").frames(kFadeFrames);
    const Progress taps = progressOf(byTaps), keys = progressOf(byKeys);
    EXPECT_EQ(keys.stored, taps.stored);
    EXPECT_EQ(keys.file, taps.file);
    // Pins the value itself, as two runs that were wrong alike would still agree.
    EXPECT_EQ(keys.file, (nlohmann::json{{"BestLevel", 2}}));
}

}  // namespace
}  // namespace e2e
