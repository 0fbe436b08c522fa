"""The window's size on a bare X server, where no window manager enforces size hints or honours
a full-screen request: a resize below the minimum is set back, and F11 and Alt+Enter (real key
presses) make the game cover the whole screen, where clicks land as in the window, and then put
the window back as it was."""

import subprocess
import tempfile
import time
from pathlib import Path

from xsession import (DESIGN_H, DESIGN_W, PIXEL_TOLERANCE, SAME_SCREEN, Image, WindowGame, Xvfb, check,
                      design_area, log, main, pick_assets, run_headless, window_test_args)

SCREEN = (1280, 720)
PLAY = (360, 192)
MINIMUM = (DESIGN_W // 2, DESIGN_H // 2)
TOO_SMALL = (200, 100)
# Boxes of design pixels near the four corners of the design area, (x0, y0, x1, y1) y down. The
# top right one sits under the menu's speaker button, whose crisp edges differ between the art sets.
CORNERS = {
    "top left": (8, 8, 56, 40),
    "top right": (DESIGN_W - 56, 76, DESIGN_W - 8, 108),
    "bottom left": (8, DESIGN_H - 40, 56, DESIGN_H - 8),
    "bottom right": (DESIGN_W - 56, DESIGN_H - 40, DESIGN_W - 8, DESIGN_H - 8),
}


def references(riddle, assets, work):
    """The main menu drawn headless from the 1x and the 2x art set, as PNG files."""
    shots = {}
    for scale in (1, 2):
        shots[scale] = work / f"ref-menu-{scale}x.png"
        run_headless(riddle, f"wait 4.5\nscreenshot {shots[scale]}\n", assets, work / f"ref-data-{scale}",
                     extra=("--scale", str(scale)))
    menu = Image.load(shots[1])
    for name, (x0, y0, x1, y1) in CORNERS.items():
        darkest = min(max(menu.pixel(x, y)) for y in range(y0, y1) for x in range(x0, x1))
        check(darkest > PIXEL_TOLERANCE, f"the menu's {name} corner is too dark to tell from black ({darkest})")
    return menu, shots


def wait_for_geometry(game, wanted, what):
    deadline = time.time() + 10
    while game.geometry() != wanted:
        check(time.time() < deadline, f"{what}: the window is at {game.geometry()}, not {wanted}")
        time.sleep(0.05)
    log(f"{what}: window at {wanted}")


def rmse(path, reference, size):
    """The root-mean-square difference (0..1) of the design area of a capture of a `size` screen
    and a picture of the design, both brought to the design area's size."""
    x, y, w, h = design_area(*size)
    geometry = f"{w}x{h}!"
    out = subprocess.run(["compare", "-metric", "RMSE", "(", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-resize", geometry, ")",
                          "(", str(reference), "-resize", geometry, ")", "null:"], capture_output=True, text=True)
    check(out.returncode in (0, 1), f"compare failed: {out.stderr.strip()}")
    return float(out.stderr.split("(")[1].split(")")[0])


def check_covers_screen(game, menu, shots, work, key):
    wait_for_geometry(game, (0, 0, *SCREEN), f"after {key}")
    shot = game.wait_for_screen(menu, f"the main menu over the whole screen after {key}", target="root")
    for name, box in CORNERS.items():
        off = shot.mismatch(menu, step=2, box=box)
        check(off <= SAME_SCREEN, f"after {key} the screen's {name} corner is not the game's ({off:.3f} differs)")
    # A display this large draws from the 2x art: closer to the 2x drawing than to the 1x one.
    capture = work / f"full-{key}.ppm"
    game.capture(capture, target="root")
    apart = {scale: rmse(capture, shots[scale], SCREEN) for scale in (1, 2)}
    log(f"after {key}: the screen differs from the 1x drawing by {apart[1]:.4f}, from the 2x one by {apart[2]:.4f}")
    check(apart[2] < apart[1], f"after {key} the screen is not drawn from the 2x art ({apart})")


def check_too_small_resize(game, menu):
    before = game.geometry()
    game.x.xdotool("windowsize", game.window, *TOO_SMALL)
    wait_for_geometry(game, (*before[:2], *MINIMUM), f"asked for {TOO_SMALL[0]}x{TOO_SMALL[1]}")
    shot = game.wait_for_screen(menu, f"the main menu in a {MINIMUM[0]}x{MINIMUM[1]} window")
    check(game.geometry()[2:] == MINIMUM, f"the window did not stay at the minimum: {game.geometry()}")
    return shot


def check_click_in_full_screen(game, record):
    """A click on the covered screen lands where it is in the design, as in a window."""
    game.key("F11")
    wait_for_geometry(game, (0, 0, *SCREEN), "after a third F11")
    game.click(*PLAY)
    deadline = time.time() + 10
    while not (downs := [line for line in record.read_text().splitlines() if line.startswith("down ")]):
        check(time.time() < deadline, "the click on the covered screen never reached the game")
        time.sleep(0.05)
    x, y = map(float, downs[0].split()[1:])
    # One screen pixel is 0.625 design pixels here.
    check(abs(x - PLAY[0]) < 1 and abs(y - PLAY[1]) < 1, f"a click on {PLAY} landed at design ({x}, {y})")


def play(x, riddle, assets, work, menu, shots):
    record = work / "game.txt"
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data", "--record", record], work)
    try:
        check_too_small_resize(game, menu)
        windowed = game.geometry()
        for key in ("F11", "alt+Return"):
            game.key(key)
            check_covers_screen(game, menu, shots, work, key)
            game.key(key)
            wait_for_geometry(game, windowed, f"after a second {key}")
            game.wait_for_screen(menu, f"the main menu in the restored window after a second {key}")
        check_click_in_full_screen(game, record)
        game.stop()
        check(game.proc.returncode == 0, f"riddle ended with status {game.proc.returncode}: {game.stderr()}")
    finally:
        game.stop()
    keys = [line for line in record.read_text().splitlines() if line.startswith("key ")]
    check(not keys, f"the full-screen toggles reached the game as {keys}")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-fullscreen-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        menu, shots = references(args.riddle, assets, work)
        with Xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24") as x:
            play(x, args.riddle, assets, work, menu, shots)


if __name__ == "__main__":
    main(run)
