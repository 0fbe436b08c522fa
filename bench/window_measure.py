"""Measures the window game on a private X server: the processor share it takes while idle on
a level screen, and its resident memory over many screen changes (level 1 and back to the
level select, again and again). Timings are reported, not judged: run it by hand.

    python3 bench/window_measure.py build/riddle [--changes 1000] [--idle 10]
"""

import argparse
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "window"))
from xsession import WindowGame, Xvfb, check, cpu_seconds, log, memory_kb  # noqa: E402

PLAY, LEVEL_ONE = (360, 192), (200, 360)
# A fade lasts 1 s and drops input; this leaves room for a slow frame or two.
AFTER_FADE_SEC = 1.4


def measure(riddle, assets, changes, idle_sec):
    with Xvfb() as x, tempfile.TemporaryDirectory() as work:
        game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", Path(work) / "data"], work)
        try:
            time.sleep(4.5 + 1.8 + 0.5)  # the splash and its fade to the menu
            game.click(*PLAY)
            time.sleep(AFTER_FADE_SEC)
            game.click(*LEVEL_ONE)
            time.sleep(AFTER_FADE_SEC + 1)
            pid = game.proc.pid

            before, start = cpu_seconds(pid), time.monotonic()
            time.sleep(idle_sec)
            share = (cpu_seconds(pid) - before) / (time.monotonic() - start)
            log(f"idle on level 1: {100 * share:.1f} % of one core over {idle_sec} s")

            samples = [(2, memory_kb(pid, "VmRSS"))]
            for n in range(1, changes // 2 + 1):
                game.key("Escape")
                time.sleep(AFTER_FADE_SEC)
                game.click(*LEVEL_ONE)
                time.sleep(AFTER_FADE_SEC)
                check(game.proc.poll() is None, "riddle ended: " + game.stderr())
                if (2 * n) % 100 == 0:
                    samples.append((2 + 2 * n, memory_kb(pid, "VmRSS")))
                    log(f"after {2 + 2 * n} screen changes: resident {samples[-1][1]} kB")
            # The changes counted only if the clicks kept landing: the last one opened level 1.
            shot = game.capture()
            red = sum(shot.count_red(x - 20, 480 - 96 - 25, x + 20, 480 - 96 + 25) for x in range(320, 720, 50))
            check(red >= 8 * 20, f"the window does not show level 1 at the end ({red} red pixels on its wheels)")
            log(f"peak resident memory: {memory_kb(pid, 'VmHWM')} kB; resident at the start "
                f"{samples[0][1]} kB, at the end {samples[-1][1]} kB")
        finally:
            game.stop()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("riddle")
    parser.add_argument("--assets", default=str(Path(__file__).resolve().parent.parent / "assets"))
    parser.add_argument("--changes", type=int, default=1000)
    parser.add_argument("--idle", type=float, default=10)
    args = parser.parse_args()
    measure(args.riddle, args.assets, args.changes, args.idle)
