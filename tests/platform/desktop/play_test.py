"""Plays the first level in a real window on a private X server with real clicks and keys,
recording the game; then checks the saved progress, what the window showed, and that the
recording replays headless to the same end."""

import subprocess
import tempfile
from pathlib import Path

from xsession import (Failure, WindowGame, Xvfb, check, log, main, pick_assets, read_store, run_headless, Image,
                      SAME_SCREEN, window_test_args)

ANSWER, INITIAL = "SUNSHINE", "ABCDEFGH"
PLAY, LEVEL_ONE, ADVANCE = (360, 192), (200, 360), (160, 240)
APP_ID = "com.riddlewheels.riddle"


def wheel(i):
    return 320 + 50 * i, 96


def steps(i):
    return (ord(ANSWER[i]) - ord(INITIAL[i]) + 26) % 26


def solve_taps():
    return "".join(f"tap {wheel(i)[0]} {wheel(i)[1]}\n" * steps(i) for i in range(len(ANSWER)))


def references(riddle, assets, work):
    """Headless drawings of each screen the window game passes through."""
    shots = {name: work / f"ref-{name}.png" for name in ("menu", "select", "level1", "level2", "select2")}
    script = (f"wait 4.5\nscreenshot {shots['menu']}\n"
              f"tap {PLAY[0]} {PLAY[1]}\nwait 1.1\nscreenshot {shots['select']}\n"
              f"tap {LEVEL_ONE[0]} {LEVEL_ONE[1]}\nwait 1.1\nscreenshot {shots['level1']}\n"
              f"{solve_taps()}wait 0.5\ntap {ADVANCE[0]} {ADVANCE[1]}\nwait 1.1\nscreenshot {shots['level2']}\n"
              f"key back\nwait 1.1\nscreenshot {shots['select2']}\n")
    run_headless(riddle, script, assets, work / "ref-data")
    refs = {name: Image.load(path) for name, path in shots.items()}
    # Waiting for a screen proves something only if the screens can be told apart.
    for a, b in (("menu", "select"), ("select", "level1"), ("level1", "level2"), ("level2", "select2")):
        apart = refs[a].mismatch(refs[b])
        check(apart > 4 * SAME_SCREEN, f"the {a} and {b} screens are too alike to tell apart ({apart:.3f})")
    return refs


def check_level_shown(shot):
    """The level's wheels carry red letters where the headless layout puts them."""
    for i in range(len(ANSWER)):
        x, y = wheel(i)
        red = shot.count_red(x - 20, 480 - y - 25, x + 20, 480 - y + 25)
        check(red >= 20, f"no red letter on wheel {i} in the window ({red} red pixels)")


def play_in_window(x, riddle, assets, work, refs, renderer):
    data = work / "data"
    flags = ["--assets", assets, "--data-dir", data, "--record", work / "game.txt"]
    if renderer:
        flags += ["--renderer", renderer]
    game = WindowGame(x, riddle, flags, work)
    try:
        game.wait_for_screen(refs["menu"], "the main menu")
        check_window_class(x, game)
        game.click(*PLAY)
        game.wait_for_screen(refs["select"], "the level select")
        game.click(*LEVEL_ONE)
        shot = game.wait_for_screen(refs["level1"], "level 1")
        game.capture(work / "window-level1.ppm")
        check_level_shown(shot)
        for i in range(len(ANSWER)):
            game.click(*wheel(i), times=steps(i))
        advance_to_level_two(game, refs)
        game.key("Escape")
        game.wait_for_screen(refs["select2"], "the level select, level 2 open")
        game.key("Escape")
        game.wait_for_screen(refs["menu"], "the main menu again")
        # Back on the main menu asks the host to close the app: the program ends by itself.
        game.key("Escape")
        status = game.wait_exit()
        check(status == 0, f"riddle ended with status {status}: {game.stderr()}")
        return game.stderr()
    finally:
        game.stop()


def check_window_class(x, game):
    """The desktop entry's StartupWMClass names the window's class: the application ID."""
    out = subprocess.run(["xprop", "-id", game.window, "WM_CLASS"], env=x.env(), capture_output=True, text=True)
    check(f'"{APP_ID}"' in out.stdout, f"the window's class is not {APP_ID}: {out.stdout.strip()}")


def advance_to_level_two(game, refs):
    # The panels open a frame or two after the last wheel turns; a tap before that lands on
    # no wheel and does nothing, so trying again is harmless.
    for attempt in range(5):
        game.click(*ADVANCE)
        try:
            game.wait_for_screen(refs["level2"], "level 2", timeout=4)
            return
        except Failure:
            log(f"advance tap {attempt + 1} did not reach level 2 yet")
    raise Failure("the solved level never advanced")


def check_replay(riddle, assets, work):
    recorded = (work / "game.txt").read_text()
    log("recorded script:\n" + recorded)
    events = run_headless(riddle, recorded, assets, work / "replay-data")
    scenes = [e["screen"] for e in events if e["event"] == "scene"]
    check(scenes == ["SplashScene", "MainMenuScene", "LevelScene", "Level1", "Level2", "LevelScene", "MainMenuScene"],
          f"the replay went through other screens: {scenes}")
    check(read_store(work / "replay-data").get("BestLevel") == 2, "the replay did not store BestLevel 2")
    # The window ended at the end of the frame that asked to close; the replay asks in its last frame.
    closes = [e for e in events if e["event"] == "host" and e["method"] == "closeApp"]
    total = events[-1]["frames"]
    check(len(closes) == 1 and closes[0]["frame"] == total,
          f"closeApp came at frame {[e['frame'] for e in closes]} of the replay's {total}")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-play-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        refs = references(args.riddle, assets, work)
        with Xvfb() as x:
            stderr = play_in_window(x, args.riddle, assets, work, refs, args.renderer)
        store = read_store(work / "data")
        check(store.get("BestLevel") == 2, f"store.json holds {store}, not BestLevel 2")
        interstitials = stderr.count("riddle: interstitial advertisement (none on the desktop)")
        check(interstitials == 2, f"expected two interstitial lines (advance, close), saw:\n{stderr}")
        check_replay(args.riddle, assets, work)


if __name__ == "__main__":
    main(run)
