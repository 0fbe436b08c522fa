/*
 * Builds the two door sprites and the hole they show through, all from the shared layout
 * constants. writeWings prepares and clips a canvas per wing and leaves the painting to a
 * callback, while wingFrameShade darkens a wing's top and outer edges in the same sprite
 * coordinates.
 */
#include "DoorKit.h"

#include "Shapes.h"

namespace artgen {

void writeWings(ArtContext& ctx, const std::string& leftFile, const std::string& rightFile,
                const WingPainter& paint) {
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        Canvas c = ctx.out.canvas(static_cast<int>(layout::panelW), static_cast<int>(layout::panelH));
        // One pixel past the seam on each wing so rounding on screen never opens a gap between them.
        const double seamLocal =
            left ? layout::seamX + 1 - layout::leftPanelX : layout::seamX - 1 - layout::rightPanelX;
        // The left wing covers 0 to 160 + 1 - 86 = 75, the right one 10 to 84. On screen they end
        // at 161 and start at 159, overlapping by 2.
        const Rect wing = left ? Rect{0, 0, seamLocal, layout::panelH}
                               : Rect{seamLocal, 0, layout::panelW - seamLocal, layout::panelH};
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_rectangle(cr, wing.x, wing.y, wing.w, wing.h);
        cairo_clip(cr);
        paint(c, wing, left);
        cairo_restore(cr);
        ctx.out.png(left ? leftFile : rightFile, c);
    }
}

void punchOpening(Canvas& background) {
    const Rect& o = layout::opening;
    background.clearRect(o.x, o.y, o.w, o.h);
}

void wingFrameShade(Canvas& c, Rect wing, bool left) {
    cairo_t* cr = c.cr();
    // The frame hides the outer 2-3 px of each wing; the shade starts right where the wing shows.
    const double top = layout::opening.y - layout::panelY;
    {
        // top is 118 - 115 = 3, so the shade fades out at 19.
        Gradient g = Gradient::linear(0, top, 0, top + 16, {{0, pal::ink, 0.55}, {1, pal::ink, 0.0}});
        g.use(cr);
        cairo_rectangle(cr, wing.x, 0, wing.w, top + 16);
        cairo_fill(cr);
    }
    const double outer = left ? layout::opening.x - layout::leftPanelX
                              : layout::opening.x + layout::opening.w - layout::rightPanelX;
    const double dir = left ? 1 : -1;
    // Fades inwards from the frame: 2 to 14 on the left wing, 83 to 71 on the right.
    Gradient g = Gradient::linear(outer, 0, outer + dir * 12, 0, {{0, pal::ink, 0.45}, {1, pal::ink, 0.0}});
    g.use(cr);
    cairo_rectangle(cr, left ? 0 : outer - 12, 0, left ? outer + 12 : layout::panelW - outer + 12,
                    layout::panelH);
    cairo_fill(cr);
}

}  // namespace artgen
