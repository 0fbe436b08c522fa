#pragma once

#include "engine/scene/Layer.h"
#include "game/content/LevelSpec.h"

#include <array>
#include <cstdint>

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace game {

// The screen of one riddle level, built from its record: a door of two panels behind the
// level's background, the riddle on a board, and a row of letter wheels. Once the wheels
// spell an answer the panels slide apart and a tap around them moves on. At a keyboard a
// highlight, shown once a key is used, picks the wheel the keys turn.
class LevelLayer : public engine::Layer {
public:
    static constexpr int kMaxWheels = 10;
    // Where a tap moves on once the level is solved, in design pixels; the edges are outside.
    struct Area {
        float left, right, bottom, top;
        constexpr bool containsStrictly(engine::Vec2 p) const {
            return p.x > left && p.x < right && p.y > bottom && p.y < top;
        }
    };
    static constexpr Area kAdvanceArea{90, 230, 119, 360};
    // How far right of the left panel the right one stands when the door is shut.
    static constexpr float kRightPanelOffset = 63;
    // Draw order: the door behind the background and board, then the wheels, the keyboard highlight
    // over them (its frame is open where the letter shows) and their letters in front.
    static constexpr int kDoorZ = 0, kSceneryZ = 2, kWheelZ = 10, kHighlightZ = 11, kLetterZ = 100;
    // The riddle's place among the board's own children.
    static constexpr int kRiddleZ = 2;

    // `record` must outlive the layer (the records are static).
    LevelLayer(engine::Engine& engine, const LevelSpec& record);
    LevelLayer(engine::Engine& engine, const LevelSpec&&) = delete;
    ~LevelLayer() override;

    void update(float dt) override;
    bool init() override;
    bool onTouchBegan(const engine::Touch& touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    // Turns every wheel under `point` by `steps` (+1 as a tap does, -1 back).
    void onStep(engine::Vec2 point, int steps);

    std::string_view screenName() const override;

    bool isSolved() const { return solved; }
    int currentLevelNumber() const { return levelNumber; }
    const LevelSpec& record() const { return record_; }
    char wheelLetter(std::size_t i) const { return char(wheelLetters[i]); }
    std::size_t highlightedWheel() const { return highlighted; }
    bool isHighlightShown() const { return highlight != nullptr; }

private:
    void addDoorAndBoard();
    void addRiddle(engine::Sprite& board);
    void addWheel(std::size_t i);
    void advanceFromSolved();
    void advance();
    void stepWheelsAt(engine::Vec2 point, int steps);
    void stepWheel(std::size_t i, int steps);
    void setWheelLetter(std::size_t i, std::int8_t letter);
    bool playWheelKey(engine::KeyCode code);
    void moveHighlight(int by);
    bool wheelsSpell(std::string_view word) const;

    // Observers of children of this layer, valid while it lives.
    bool solved = false;
    bool doorHeard = false;  // the door's sound is played once, as it starts to open
    engine::Sprite* leftPanel = nullptr;
    engine::Sprite* rightPanel = nullptr;
    std::array<engine::Sprite*, kMaxWheels> wheelSprites{};
    std::array<engine::Label*, kMaxWheels> wheelLabels{};
    std::array<std::int8_t, kMaxWheels> wheelLetters{};
    engine::Sprite* highlight = nullptr;  // made by the first key, so touch play never shows it
    std::size_t highlighted = 0;
    int levelNumber = 0;
    const LevelSpec& record_;
};

}  // namespace game
