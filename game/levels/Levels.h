#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"

#include <memory>
#include <string_view>

namespace riddle {

// The screen of level K: the one level layer, built from record K.
template <int K>
class Level : public LevelLayer {
    static_assert(K >= 1 && K <= content::kLevelCount, "levels are numbered 1..64");

public:
    Level() : LevelLayer(content::kLevels[K - 1]) {}
    static std::unique_ptr<engine::Scene> createScene() { return engine::createSceneWithLayer<Level<K>>(); }
};

// Builds the screen of level `number`, or returns null for a number outside 1..64.
std::unique_ptr<engine::Scene> createLevelScene(int number);

// "Level1" to "Level64"; empty outside 1..64.
std::string_view levelScreenName(int number);

using Level1 = Level<1>;
using Level2 = Level<2>;
using Level3 = Level<3>;
using Level4 = Level<4>;
using Level5 = Level<5>;
using Level6 = Level<6>;
using Level7 = Level<7>;
using Level8 = Level<8>;
using Level9 = Level<9>;
using Level10 = Level<10>;
using Level11 = Level<11>;
using Level12 = Level<12>;
using Level13 = Level<13>;
using Level14 = Level<14>;
using Level15 = Level<15>;
using Level16 = Level<16>;
using Level17 = Level<17>;
using Level18 = Level<18>;
using Level19 = Level<19>;
using Level20 = Level<20>;
using Level21 = Level<21>;
using Level22 = Level<22>;
using Level23 = Level<23>;
using Level24 = Level<24>;
using Level25 = Level<25>;
using Level26 = Level<26>;
using Level27 = Level<27>;
using Level28 = Level<28>;
using Level29 = Level<29>;
using Level30 = Level<30>;
using Level31 = Level<31>;
using Level32 = Level<32>;
using Level33 = Level<33>;
using Level34 = Level<34>;
using Level35 = Level<35>;
using Level36 = Level<36>;
using Level37 = Level<37>;
using Level38 = Level<38>;
using Level39 = Level<39>;
using Level40 = Level<40>;
using Level41 = Level<41>;
using Level42 = Level<42>;
using Level43 = Level<43>;
using Level44 = Level<44>;
using Level45 = Level<45>;
using Level46 = Level<46>;
using Level47 = Level<47>;
using Level48 = Level<48>;
using Level49 = Level<49>;
using Level50 = Level<50>;
using Level51 = Level<51>;
using Level52 = Level<52>;
using Level53 = Level<53>;
using Level54 = Level<54>;
using Level55 = Level<55>;
using Level56 = Level<56>;
using Level57 = Level<57>;
using Level58 = Level<58>;
using Level59 = Level<59>;
using Level60 = Level<60>;
using Level61 = Level<61>;
using Level62 = Level<62>;
using Level63 = Level<63>;
using Level64 = Level<64>;

}  // namespace riddle
