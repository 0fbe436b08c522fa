#include "game/app/RequiredAssets.h"

#include "game/content/LevelCatalogue.h"
#include "game/screens/SplashScene.h"

#include <algorithm>

namespace riddle {

std::vector<std::string> requiredAssets() {
    std::vector<std::string> paths(SplashScene::loadingarray.begin(), SplashScene::loadingarray.end());
    for (const char* p : {"Image/loadingbg.jpg", "Image/mainpage.png", "Image/play1.png", "Image/play2.png",
                          "Image/more.png", "Image/ppBtn.png", "Image/commingbg.jpg", "Image/lvlbg.png",
                          "Image/locked.png", "Image/unlocked.png", "fonts/lvlpgfont-export.fnt",
                          "Image/backscreen.png", "Level1to20/board.png", "Level1to20/image6.png",
                          "Level1to20/text.fnt", "arial.ttf"})
        paths.emplace_back(p);
    for (const content::ArtSet& set : {content::kArtSetA, content::kArtSetB, content::kArtSetC})
        for (std::string_view p : {set.leftPanelImage, set.rightPanelImage, set.backgroundImage})
            paths.emplace_back(p);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace riddle
