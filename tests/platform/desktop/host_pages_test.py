"""The main menu's two small buttons in a real window: their pages open through xdg-open (a
stand-in here) as one argument each; with no opener, or a host method missing, the game
says so in one line and plays on."""

import os
import tempfile
import time
from pathlib import Path

from xsession import Failure, Image, WindowGame, Xvfb, check, log, main, pick_assets, run_headless, window_test_args

MORE, PRIVACY = (680, 110), (680, 48)


def fake_opener(bin_dir, calls):
    bin_dir.mkdir()
    opener = bin_dir / "xdg-open"
    opener.write_text(f"#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '{calls}'\n")
    opener.chmod(0o755)


def wait_for_lines(path, n, timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        lines = path.read_text().splitlines() if path.exists() else []
        if len(lines) >= n:
            return lines
        time.sleep(0.1)
    raise Failure(f"{path} never held {n} lines")


def wait_for_stderr(game, needle, timeout=15):
    deadline = time.time() + timeout
    while needle not in game.stderr():
        check(time.time() < deadline, f"stderr never said {needle!r}: {game.stderr()!r}")
        time.sleep(0.1)


def close_from_menu(game):
    game.key("Escape")
    status = game.wait_exit()
    check(status == 0, f"riddle ended with status {status}")


def pages_open(x, riddle, assets, work, menu):
    calls = work / "opened.txt"
    fake_opener(work / "bin", calls)
    env = x.env(PATH=f"{work / 'bin'}:{os.environ['PATH']}")
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data"], work, env=env)
    try:
        game.wait_for_screen(menu, "the main menu")
        game.click(*MORE)
        check(wait_for_lines(calls, 1) == [str(assets / "host/more-games.html")],
              f"more games opened {calls.read_text()!r}")
        game.click(*PRIVACY)
        check(wait_for_lines(calls, 2)[1] == str(assets / "host/privacy.html"),
              f"privacy opened {calls.read_text()!r}")
        close_from_menu(game)
    finally:
        game.stop()


def nothing_to_open_with(x, riddle, assets, work, menu):
    env = x.env(PATH=str(work / "empty-bin"))
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data", "--missing", "GameInfo.moreGames"],
                      work, env=env)
    try:
        game.wait_for_screen(menu, "the main menu")
        before = game.stderr()
        game.click(*MORE)
        wait_for_stderr(game, "the host has no method GameInfo.moreGames")
        game.click(*PRIVACY)
        wait_for_stderr(game, "xdg-utils")
        added = game.stderr()[len(before):].splitlines()
        check(len(added) == 2 and all(l.startswith("riddle: ") for l in added),
              f"wanted one line for each failure, got {added}")
        game.wait_for_screen(menu, "the main menu, still playing")
        close_from_menu(game)
    finally:
        game.stop()


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-host-pages-") as tmp:
        work = Path(tmp)
        # Through a name with blanks and shell characters, which must reach the opener intact.
        assets = work / "art; with 'blanks' $(x)"
        assets.symlink_to(pick_assets(args.riddle, args.source_assets, args.fixture_maker, work).resolve())
        run_headless(args.riddle, f"wait 4.5\nscreenshot {work / 'menu.png'}\n", assets, work / "ref-data")
        menu = Image.load(work / "menu.png")
        with Xvfb() as x:
            pages_open(x, args.riddle, assets, work, menu)
            log("both pages went to the opener")
            nothing_to_open_with(x, args.riddle, assets, work, menu)


if __name__ == "__main__":
    main(run)
