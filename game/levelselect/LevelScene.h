#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <array>
#include <memory>

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

namespace game {

// The level select screen: four pages of 16 cells side by side, one on screen at a time,
// slid by horizontal swipes (or the arrow keys and the mouse wheel). Unlocked cells are
// buttons that open their level; Enter opens the highest unlocked one of the page.
class LevelScene : public engine::Layer {
public:
    using Layer::Layer;
    static constexpr int kPageCount = 4;
    static constexpr int kCellsPerPage = 16;
    // How far a finger must travel sideways, in whole design pixels, to slide the pages.
    static constexpr int kSwipeDistance = 70;

    ~LevelScene() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    // Opens level `n` (1..64) through a 1 s fade; does nothing for any other number.
    void Levels(int n);

    bool Began(const engine::Touch& touch, engine::Event* event);
    void Moved(const engine::Touch& touch, engine::Event* event);
    void Ended(const engine::Touch& touch, engine::Event* event);
    // Slides one page on (+1) or back (-1) when there is one and no slide runs.
    void turnPage(int step);

    std::string_view screenName() const override { return "LevelScene"; }
    int page() const { return currentPage; }
    bool isSliding() const { return sliding; }

    // The page that opens first for best level `b`: the one holding it, else page 0.
    static int startingPage(int b);

private:
    void addPages(int firstPage);
    void addCell(engine::Sprite& page, int n, int best);
    void slide(float dx, int pageStep);

    // Observers of children of this layer, valid while it lives.
    std::array<engine::Sprite*, kPageCount> pages{};
    int bestLevel = 0;
    engine::Vec2 lastPoint;
    engine::Vec2 startPoint;
    int currentPage = 0;
    bool sliding = false;
    bool touchDown = false;
    bool dragged = false;
};

}  // namespace game
