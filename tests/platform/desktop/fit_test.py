"""A window as wide as a 20:9 phone (2400x1080): the design area keeps its shape in the middle
with art in the margins, and real clicks land where things are drawn: Play, a level's button
and a wheel; a click in a margin does nothing; a drag that starts 20 window pixels from the
edge on the level select turns the page."""

import tempfile
import time
from pathlib import Path

from xsession import (Image, WindowGame, Xvfb, check, design_area, log, main, pick_assets, run_headless,
                      window_test_args)

SCREEN = (2400, 1080)
PLAY, LEVEL_ONE, WHEEL_ZERO = (360, 192), (200, 360), (320, 96)


def references(riddle, assets, work):
    """Headless shots of what each step should show: the menu, the level select on its first and
    second page, level 1, and level 1 with its first wheel turned once."""
    shots = {name: work / f"ref-{name}.png" for name in ("menu", "select", "page2", "level1", "turned")}
    run_headless(riddle, f"wait 4.5\nscreenshot {shots['menu']}\ntap {PLAY[0]} {PLAY[1]}\nwait 1.1\n"
                         f"screenshot {shots['select']}\nswipe 700 240 300 240\nwait 1.2\n"
                         f"screenshot {shots['page2']}\nswipe 300 240 700 240\nwait 1.2\n"
                         f"tap {LEVEL_ONE[0]} {LEVEL_ONE[1]}\nwait 1.1\nscreenshot {shots['level1']}\n"
                         f"tap {WHEEL_ZERO[0]} {WHEEL_ZERO[1]}\nframes 2\nscreenshot {shots['turned']}\n",
                 assets, work / "ref-data")
    return {name: Image.load(path) for name, path in shots.items()}


def drag(game, start, end):
    """A press at window pixel `start`, a move in steps to `end` and a release there."""
    x = game.x
    x.xdotool("mousemove", "--window", game.window, *start, "mousedown", 1)
    for i in range(1, 6):
        t = i / 5
        x.xdotool("mousemove", "--window", game.window, round(start[0] + (end[0] - start[0]) * t),
                  round(start[1] + (end[1] - start[1]) * t))
        time.sleep(0.03)
    x.xdotool("mouseup", 1)


def check_margins(game, work):
    """The margins hold art (not one flat colour) beside the design area."""
    raw = work / "wide.ppm"
    game.capture(raw)
    whole = Image.from_ppm(raw.read_bytes())
    ax, _, aw, _ = design_area(whole.width, whole.height)
    check(ax > 0 and ax + aw < whole.width, f"no margins beside a {aw}-pixel design area")
    for name, x0 in (("left", ax - 120), ("right", ax + aw + 20)):
        colours = {whole.pixel(x, y) for y in range(40, whole.height - 40, 24) for x in range(x0, x0 + 100, 24)}
        check(len(colours) > 20, f"the {name} margin is flat: {len(colours)} colours")
    log("both margins hold art")


def play(x, riddle, assets, work, refs):
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data", "--record", work / "game.txt"],
                      work)
    try:
        game.x.xdotool("windowmove", "--sync", game.window, 0, 0)
        game.x.xdotool("windowsize", "--sync", game.window, *SCREEN)
        game.wait_for_screen(refs["menu"], "the main menu in the middle of a 2400x1080 window")
        check_margins(game, work)
        ax, ay, aw, ah = design_area(*game.size())
        # A click in the left margin, level with Play: nothing happens.
        game.x.xdotool("mousemove", "--window", game.window, ax // 2, ay + ah * (480 - PLAY[1]) // 480,
                       "click", 1)
        time.sleep(1.5)
        check(game.capture().mismatch(refs["menu"]) < 0.02, "a click in the margin changed the screen")
        game.click(*PLAY)
        game.wait_for_screen(refs["select"], "the level select")
        edge_y = ay + ah // 2
        drag(game, (game.size()[0] - 20, edge_y), (game.size()[0] - 20 - 900, edge_y))
        game.wait_for_screen(refs["page2"], "the second page, after a drag from 20 pixels off the right edge")
        drag(game, (20, edge_y), (920, edge_y))
        game.wait_for_screen(refs["select"], "the first page again, after a drag from 20 pixels off the left edge")
        game.click(*LEVEL_ONE)
        game.wait_for_screen(refs["level1"], "level 1")
        game.click(*WHEEL_ZERO)
        game.wait_for_screen(refs["turned"], "level 1 with its first wheel turned")
        game.stop()
    finally:
        game.stop()


def check_recording(work):
    lines = [l for l in (work / "game.txt").read_text().splitlines() if l and not l.startswith("#")]
    downs = [tuple(map(float, l.split()[1:])) for l in lines if l.startswith("down ")]
    check(len(downs) >= 6, f"expected six presses, recorded {downs}")
    margin, play_at, right_drag, left_drag, level, wheel = downs[:6]
    check(margin[0] < 0, f"the click in the margin reached the game inside the design area: {margin}")
    for name, (dx, dy), (wx, wy) in (("Play", play_at, PLAY), ("level 1", level, LEVEL_ONE),
                                     ("wheel 0", wheel, WHEEL_ZERO)):
        check(abs(dx - wx) < 1 and abs(dy - wy) < 1, f"the click on {name} landed at design ({dx}, {dy})")
    check(right_drag[0] > 800 and left_drag[0] < 0, f"the drags did not start in the margins: {right_drag} {left_drag}")
    log(f"presses landed at design {downs[:6]}")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-fit-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        refs = references(args.riddle, assets, work)
        with Xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24") as x:
            play(x, args.riddle, assets, work, refs)
        check_recording(work)


if __name__ == "__main__":
    main(run)
