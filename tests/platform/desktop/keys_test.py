"""Plays level 1 at the keyboard and the mouse wheel in a real window on a private X server:
each real key press and wheel roll must reach the game as its key or step (read back from the
recording the window writes as it goes), the highlight must show once a key is used, the level
solved by typing must store the progress taps store, and the recording must replay headless
to the same end."""

import tempfile
import time
from pathlib import Path

from xsession import (Failure, WindowGame, Xvfb, check, log, main, pick_assets, read_store, run_headless, Image, SAME_SCREEN,
                      window_test_args)

PLAY, LEVEL_ONE = (360, 192), (200, 360)


def wheel(i):
    return 320 + 50 * i, 96


# What the player does on level 1, and the line the recording must gain for it.
LEVEL_ONE_PLAY = [
    ("key", "Right", "key right"),
    ("key", "Left", "key left"),
    ("key", "Up", "key up"),
    ("key", "Down", "key down"),
    ("key", "BackSpace", "key backspace"),
    ("click", (5, wheel(3)), "step 470 96 1"),
    ("click", (4, wheel(3)), "step 470 96 -1"),
    ("click", (3, wheel(3)), "step 470 96 -1"),
    ("key", "space", "key space"),
] + [("key", c, f"key {c}") for c in "sunshine"] + [
    ("key", "Return", "key enter"),
]


def references(riddle, assets, work):
    shots = {name: work / f"ref-{name}.png" for name in ("menu", "select", "level1", "highlight", "level2",
                                                          "select2")}
    script = (f"wait 4.5\nscreenshot {shots['menu']}\n"
              f"tap {PLAY[0]} {PLAY[1]}\nwait 1.1\nscreenshot {shots['select']}\n"
              f"key enter\nwait 1.1\nscreenshot {shots['level1']}\n"
              f"key right\nscreenshot {shots['highlight']}\nkey left\n"
              + "".join(f"key {c}\n" for c in "sunshine") + f"key enter\nwait 1.1\nscreenshot {shots['level2']}\n"
              f"key escape\nwait 1.1\nscreenshot {shots['select2']}\n")
    run_headless(riddle, script, assets, work / "ref-data")
    refs = {name: Image.load(path) for name, path in shots.items()}
    apart = refs["level1"].mismatch(refs["highlight"])
    check(apart > 0.001, f"the highlight changes too little of the screen to be seen ({apart:.4f})")
    return refs


def recorded_inputs(path):
    if not path.exists():
        return []
    return [line for line in path.read_text().splitlines() if line and not line.startswith(("#", "frames"))]


def wait_for_line(path, count, wanted, timeout=10):
    """Waits until the recording holds more than `count` inputs; the newest must be `wanted`."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        lines = recorded_inputs(path)
        if len(lines) > count:
            check(lines[count] == wanted, f"the window heard {lines[count]!r}, not {wanted!r}")
            return len(lines)
        time.sleep(0.05)
    raise Failure(f"the window never heard {wanted!r}")


def play_in_window(x, riddle, assets, work, refs):
    data, record = work / "data", work / "game.txt"
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", data, "--record", record], work)
    try:
        game.wait_for_screen(refs["menu"], "the main menu")
        game.click(*PLAY)
        game.wait_for_screen(refs["select"], "the level select")
        heard = len(recorded_inputs(record))
        game.key("Return")
        heard = wait_for_line(record, heard, "key enter")
        game.wait_for_screen(refs["level1"], "level 1, opened by Enter")
        for kind, what, wanted in LEVEL_ONE_PLAY:
            if kind == "key":
                game.key(what)
            else:
                button, (wx, wy) = what
                sx, sy = game.to_window(wx, wy)
                x.xdotool("mousemove", "--window", game.window, sx, sy, "click", button)
            heard = wait_for_line(record, heard, wanted)
            if wanted == "key right":
                game.wait_for_screen(refs["highlight"], "the highlight on the second wheel")
            log(f"{kind} {what} -> {wanted}")
        game.wait_for_screen(refs["level2"], "level 2, reached by typing and Enter")
        # A fade drops input, so each Escape waits for the screen the last one brought.
        for screen, name in ((refs["select2"], "the level select"), (refs["menu"], "the main menu"), (None, "")):
            game.key("Escape")
            heard = wait_for_line(record, heard, "key back")
            if screen:
                game.wait_for_screen(screen, name + ", by Escape")
        status = game.wait_exit()
        check(status == 0, f"riddle ended with status {status}: {game.stderr()}")
    finally:
        game.stop()


def check_replay(riddle, assets, work):
    events = run_headless(riddle, (work / "game.txt").read_text(), assets, work / "replay-data")
    scenes = [e["screen"] for e in events if e["event"] == "scene"]
    check(scenes == ["SplashScene", "MainMenuScene", "LevelScene", "Level1", "Level2", "LevelScene", "MainMenuScene"],
          f"the replay went through other screens: {scenes}")
    check(read_store(work / "replay-data").get("BestLevel") == 2, "the replay did not store BestLevel 2")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-keys-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        refs = references(args.riddle, assets, work)
        with Xvfb() as x:
            play_in_window(x, args.riddle, assets, work, refs)
        store = read_store(work / "data")
        check(store == {"BestLevel": 2}, f"store.json holds {store}, not BestLevel 2")
        check_replay(args.riddle, assets, work)


if __name__ == "__main__":
    main(run)
