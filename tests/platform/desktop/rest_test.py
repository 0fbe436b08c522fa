"""The window sleeps while nothing it shows would change, seen from outside the program by a
preloaded probe that notes each frame and each present: through the splash's half second in
which only its timer to the menu waits (the letters landed, the fade not begun), the window
makes no frame, and the timer still fires on time, half a second of wall time after the letters
land; on the main menu at rest it makes none at all; a click wakes it."""

import argparse
import os
import tempfile
import time
from pathlib import Path

from xsession import WindowGame, Xvfb, check, log, main, pick_assets

# The letters fly for 2 s; the splash moves on to the menu 2.5 s after it starts.
TIMER_WAIT_SEC = 0.5
# The splash, its fade to the menu, and a moment.
MENU_READY_SEC = 4.5 + 1.8 + 0.5
REST_SEC = 2.0
PLAY = (360, 192)


def notes(path):
    """(kind, seconds) for each line of the probe's file."""
    return [(kind, int(ns) / 1e9) for kind, ns in (line.split() for line in path.read_text().splitlines())]


def frames_between(seen, start, end):
    """Frames the window ran in (start, end): polls of its empty event queue a few milliseconds
    apart (the loop may poll twice in one frame)."""
    count, last = 0, None
    for kind, t in seen:
        if kind == "frame" and start < t < end and (last is None or t - last > 0.003):
            count += 1
            last = t
    return count


def check_timer_wait(seen):
    presents = [t for kind, t in seen if kind == "present"]
    start = presents[0]
    early = [t for t in presents if t < start + 4]
    gaps = [(b - a, a, b) for a, b in zip(early, early[1:])]
    gap, landed, fade = max(gaps)
    woke = frames_between(seen, landed + 0.03, fade - 0.01)
    log(f"splash: letters still {landed - start:.3f} s after the first present, fade from {fade - start:.3f} s: "
        f"{gap:.3f} s without a present, {woke} frames in it")
    # The timer is 30 steps after the letters land: a sleep cut short by the catch-up cap would
    # lose time and fire it late; a window that kept stepping would make some 25 frames.
    check(TIMER_WAIT_SEC - 0.08 < gap < TIMER_WAIT_SEC + 0.1,
          f"the splash's timer fired {gap:.3f} s after the letters landed, not {TIMER_WAIT_SEC} s")
    check(woke <= 2, f"the window made {woke} frames while only the splash's timer waited")


def check_rest(game, probe):
    time.sleep(REST_SEC)
    now = time.monotonic()
    seen = notes(probe)
    frames = frames_between(seen, now - REST_SEC, now + 1)
    presents = sum(1 for kind, t in seen if kind == "present" and t > now - REST_SEC)
    log(f"main menu at rest: {frames} frames, {presents} presents over {REST_SEC} s")
    check(frames <= 1 and presents == 0, f"at rest on the main menu the window made {frames} frames, "
          f"{presents} presents over {REST_SEC} s")
    game.click(*PLAY)
    time.sleep(0.5)
    after = [t for kind, t in notes(probe) if kind == "present" and t > now]
    check(len(after) > 10, f"a click on Play woke the window for {len(after)} presents only")


def run():
    parser = argparse.ArgumentParser()
    parser.add_argument("--riddle", required=True)
    parser.add_argument("--source-assets", required=True)
    parser.add_argument("--fixture-maker", required=True)
    parser.add_argument("--probe", required=True, help="the frame probe library to preload")
    args = parser.parse_args()
    check(os.path.exists(args.probe), f"no probe at {args.probe}")
    with tempfile.TemporaryDirectory(prefix="riddle-rest-") as tmp, Xvfb("1024x768x24") as x:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        probe = work / "frames.txt"
        game = WindowGame(x, args.riddle, ["--assets", assets, "--data-dir", work / "data"], work,
                          env=x.env(LD_PRELOAD=args.probe, FRAME_PROBE_FILE=str(probe)))
        try:
            time.sleep(MENU_READY_SEC)
            check_timer_wait(notes(probe))
            check_rest(game, probe)
        finally:
            game.stop()


if __name__ == "__main__":
    main(run)
