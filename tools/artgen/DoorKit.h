#pragma once

#include <functional>
#include <string>

#include "Art.h"
#include "Canvas.h"
#include "Widgets.h"

namespace artgen {

// Screen layout of a riddle level in picture coordinates (origin top-left, y down), shared by all three sets.
namespace layout {
// The opening in the background through which the door wings and, later, the backdrop show.
inline constexpr Rect opening{88, 118, 144, 245};
// Door wings: each sprite is 84x250; the left one is centred at x=128, the right one at x=191.
inline constexpr double panelW = 84, panelH = 250;
inline constexpr double leftPanelX = 86, rightPanelX = 149, panelY = 115;
// The wings meet at the middle of the opening; each keeps a transparent strip on its inner side so
// the seam sits there even though the two sprites overlap by 21 px.
inline constexpr double seamX = 160;
// Where the board and the row of wheels are drawn over the background.
inline constexpr Rect board{335, 78.6, 370, 246};
// Ten wheels, the most a level has, span x=258..752.
inline constexpr Rect wheelRow{246, 350, 518, 70};
}  // namespace layout

// Draws one wing of a door: `paint` gets the canvas and the wing's rectangle in sprite coordinates
// (clipped to it) and whether it is the left wing.
using WingPainter = std::function<void(Canvas&, Rect wing, bool left)>;
void writeWings(ArtContext& ctx, const std::string& leftFile, const std::string& rightFile,
                const WingPainter& paint);

// Clears the door opening so the wings show through, after the background is painted.
void punchOpening(Canvas& background);

// Dark gradient on the wing edges where the frame overhangs them, so closed doors look set into the wall.
void wingFrameShade(Canvas& c, Rect wing, bool left);

}  // namespace artgen
