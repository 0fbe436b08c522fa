"""Ends the window game with each of the signals a session sends (HUP, TERM, INT), in play and
while hidden, and checks that it exits cleanly with a whole recording that replays to the
frame it stood at."""

import signal
import tempfile
import time
from pathlib import Path

from xsession import WindowGame, Xvfb, check, log, main, pick_assets, run_headless, window_test_args

PLAY = (360, 192)


def recorded_frames(lines):
    total = 0
    for line in lines:
        words = line.split()
        if words[0] == "frames":
            total += int(words[1])
        elif words[0] == "key":
            total += 1
    return total


def end_with(x, riddle, assets, work, sig, hidden):
    name = f"{sig.name}{'-hidden' if hidden else ''}"
    record = work / f"{name}.txt"
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "data", "--record", record], work)
    try:
        time.sleep(1.5)
        game.click(*PLAY)
        time.sleep(1)
        if hidden:
            game.x.xdotool("windowunmap", "--sync", game.window)
            time.sleep(1)
        game.proc.send_signal(sig)
        status = game.wait_exit()
        check(status == 0, f"{name}: riddle ended with status {status}: {game.stderr()}")
    finally:
        game.stop()
    lines = [l for l in record.read_text().splitlines() if l and not l.startswith("#")]
    check(lines and lines[-1].split()[0] in ("frames", "background"),
          f"{name}: the recording does not end with its last frames: {lines[-3:]}")
    frames = recorded_frames(lines)
    check(frames > 0, f"{name}: no frame recorded")
    events = run_headless(riddle, "\n".join(lines) + "\n", assets, work / f"replay-{name}")
    replayed = [e for e in events if e["event"] == "exit"][0]["frames"]
    check(replayed == frames, f"{name}: the replay ran {replayed} frames, the recording holds {frames}")
    log(f"{name}: exit 0, {frames} frames recorded and replayed")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-hangup-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        cases = [(signal.SIGHUP, False), (signal.SIGTERM, False), (signal.SIGINT, False), (signal.SIGHUP, True)]
        for sig, hidden in cases:
            # A server of its own each time, so no case sees what the one before left.
            with Xvfb("1024x768x24") as x:
                end_with(x, args.riddle, assets, work, sig, hidden)


if __name__ == "__main__":
    main(run)
