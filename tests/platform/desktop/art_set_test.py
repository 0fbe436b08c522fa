"""The window draws from the art set its drawable calls for: over assets whose full-screen
pictures are marked in each set (tests/support/ArtSetMarks.h), a window of the design size
shows the 1x set's mark, and stretched to 1600x960 by a real resize request the 2x set's,
laid out at the design size over all 1600x960 pixels."""

import subprocess
import tempfile
import time
from pathlib import Path

from xsession import Failure, Image, WindowGame, Xvfb, check, log, main, pick_assets, window_test_args
from resize_test import resize

# As in ArtSetMarks.h: each set's band and fill colour, and where a frame is read (shares of
# its size): inside the band (a tenth of the width), beyond it, near the top.
MARKS = {1: ((255, 255, 0), (0, 255, 255)), 2: ((0, 255, 0), (255, 0, 255))}
BAND_X, FILL_X, ROW_Y = 0.025, 0.25, 0.04
TOLERANCE = 8


def mark_shown(shot):
    y = int(ROW_Y * shot.height)
    seen = (shot.pixel(int(BAND_X * shot.width), y), shot.pixel(int(FILL_X * shot.width), y))
    for art_set, colours in MARKS.items():
        if all(max(abs(a - b) for a, b in zip(got, want)) <= TOLERANCE for got, want in zip(seen, colours)):
            return art_set, seen
    return 0, seen


def wait_for_set(game, size, art_set, work, timeout=40):
    """Captures the window at its own size until it shows the mark of `art_set`."""
    path = work / f"window-{size[0]}x{size[1]}.ppm"
    deadline, seen = time.time() + timeout, None
    while time.time() < deadline:
        check(game.proc.poll() is None, f"riddle ended while waiting for the {art_set}x set: {game.stderr()}")
        game.capture(path)
        shot = Image.from_ppm(path.read_bytes())
        shown, seen = mark_shown(shot)
        if shown == art_set and (shot.width, shot.height) == size:
            log(f"a {size[0]}x{size[1]} window draws {shot.width}x{shot.height} pixels from the {art_set}x set "
                f"(band {seen[0]}, fill {seen[1]})")
            return
        time.sleep(0.2)
    raise Failure(f"a {size[0]}x{size[1]} window never showed the {art_set}x set's mark (last read {seen})")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-art-set-") as tmp:
        work = Path(tmp)
        marked = work / "marked assets"
        source = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        subprocess.run([args.fixture_maker, "--mark-art-sets", str(source), str(marked)], check=True)
        with Xvfb("1920x1080x24") as x:
            renderer = ["--renderer", args.renderer] if args.renderer else []
            game = WindowGame(x, args.riddle, ["--assets", marked, "--data-dir", work / "data", *renderer], work)
            try:
                game.x.xdotool("windowmove", "--sync", game.window, 0, 0)
                wait_for_set(game, (800, 480), 1, work)
                resize(game, (1600, 960))
                wait_for_set(game, (1600, 960), 2, work)
            finally:
                game.stop()
            check(game.proc.returncode == 0, f"riddle ended with status {game.proc.returncode} on SIGTERM")


if __name__ == "__main__":
    main(run)
