"""Resizes the window to other shapes (16:9, 4:3) with real resize requests and checks that
the design area, its shape kept, still shows the level and a click on a wheel still turns that wheel; hides and shows the
window and checks that no frame ran meanwhile."""

import tempfile
import time
from pathlib import Path

from xsession import (Image, WindowGame, Xvfb, check, cpu_seconds, log, main, pick_assets, read_store,
                      run_headless, window_test_args)

PLAY, LEVEL_ONE = (360, 192), (200, 360)
INITIAL = "ABCDEFGH"
# Window sizes, and the wheel clicked in each.
SHAPES = [((1280, 720), 0), ((800, 600), 1), ((1000, 480), 2)]


def wheel(i):
    return 320 + 50 * i, 96


def references(riddle, assets, work):
    shots = {name: work / f"ref-{name}.png" for name in ("menu", "select", "level1")}
    run_headless(riddle, f"wait 4.5\nscreenshot {shots['menu']}\ntap {PLAY[0]} {PLAY[1]}\nwait 1.1\n"
                         f"screenshot {shots['select']}\ntap {LEVEL_ONE[0]} {LEVEL_ONE[1]}\nwait 1.1\n"
                         f"screenshot {shots['level1']}\n", assets, work / "ref-data")
    return {name: Image.load(path) for name, path in shots.items()}


def resize(game, size):
    game.x.xdotool("windowsize", game.window, *size)
    deadline = time.time() + 10
    while game.size() != size:
        check(time.time() < deadline, f"the window did not take the size {size}: {game.size()}")
        time.sleep(0.1)


def hide_and_show(game):
    game.x.xdotool("windowunmap", "--sync", game.window)
    time.sleep(0.5)
    before = cpu_seconds(game.proc.pid)
    time.sleep(2)
    log(f"processor time while hidden: {cpu_seconds(game.proc.pid) - before:.3f} s over 2 s")
    game.x.xdotool("windowmap", "--sync", game.window)


def play(x, riddle, assets, work, refs):
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data", "--record", work / "game.txt"],
                      work)
    try:
        game.x.xdotool("windowmove", "--sync", game.window, 0, 0)
        game.wait_for_screen(refs["menu"], "the main menu")
        game.click(*PLAY)
        game.wait_for_screen(refs["select"], "the level select")
        game.click(*LEVEL_ONE)
        game.wait_for_screen(refs["level1"], "level 1")
        for size, i in SHAPES:
            resize(game, size)
            # The design area cut out of the capture and brought back to the design size is the level.
            game.wait_for_screen(refs["level1"], f"level 1 fitted into {size[0]}x{size[1]}")
            game.click(*wheel(i))
        hide_and_show(game)
        time.sleep(0.5)
        game.stop()
        check(game.proc.returncode == 0, f"riddle ended with status {game.proc.returncode} on SIGTERM")
    finally:
        game.stop()


def check_recording(riddle, assets, work):
    lines = [l for l in (work / "game.txt").read_text().splitlines() if l and not l.startswith("#")]
    downs = [tuple(map(float, l.split()[1:])) for l in lines if l.startswith("down ")]
    check(len(downs) == 2 + len(SHAPES), f"expected {2 + len(SHAPES)} touches, recorded {downs}")
    for (size, i), (dx, dy) in zip(SHAPES, downs[2:]):
        wx, wy = wheel(i)
        # One window pixel is at most 1.6 design pixels at these sizes.
        check(abs(dx - wx) < 1.6 and abs(dy - wy) < 1.6,
              f"a click on wheel {i} in a {size} window landed at design ({dx}, {dy}), not {wheel(i)}")
    at = lines.index("background")
    check(lines[at + 1] == "foreground", f"frames ran while the window was hidden: {lines[at:at + 3]}")
    events = run_headless(riddle, "\n".join(lines) + "\ndump\n", assets, work / "replay-data")
    dump = [e for e in events if e["event"] == "dump"][-1]["scene"]
    letters = wheel_letters(dump)
    expected = "".join(chr(ord(c) + 1) if i in [s[1] for s in SHAPES] else c for i, c in enumerate(INITIAL))
    check(letters == expected, f"the replayed wheels read {letters}, not {expected}")
    check(read_store(work / "data").get("BestLevel", 1) == 1, "turning wheels must not raise the progress")


def wheel_letters(node):
    labels = []

    def walk(n):
        if n.get("type") == "Label" and n.get("color") == [255, 0, 0]:
            labels.append((n["x"], n["text"]))
        for c in n.get("children", []):
            walk(c)

    walk(node)
    return "".join(text for _, text in sorted(labels))


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-resize-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        refs = references(args.riddle, assets, work)
        with Xvfb("1920x1080x24") as x:
            play(x, args.riddle, assets, work, refs)
        check_recording(args.riddle, assets, work)


if __name__ == "__main__":
    main(run)
