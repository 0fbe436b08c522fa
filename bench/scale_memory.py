"""Peak resident memory of the game on the level select, drawn from the design art (scale 1,
800 x 480) and from the twice-resolution art (scale 2, 1600 x 960), side by side in one run:
the headless runner draws every frame offscreen, as a window would, from the start through
the main menu to the level select. Figures are reported, not judged: run it by hand on a
Release build.

    python3 bench/scale_memory.py build-rel/riddle [--renderer sdl|gles2] [--runs 3]
"""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

# The splash and its fade to the menu, a tap on play, the fade to the level select, a moment there.
SCRIPT = "wait 4.8\ntap 360 192\nwait 1.5\nwait 1\n"


def peak_kb(riddle, assets, renderer, scale, work):
    data = Path(work) / f"data-{scale}"
    data.mkdir(exist_ok=True)
    script = Path(work) / "select.script"
    script.write_text(SCRIPT)
    proc = subprocess.Popen([riddle, "--headless", "--draw", "--renderer", renderer, "--scale", str(scale),
                             "--assets", assets, "--data-dir", str(data), "--script", str(script)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # wait4 gives this child's own peak; the children's total would keep the largest of all runs.
    _, status, usage = os.wait4(proc.pid, 0)
    err = proc.stderr.read().decode()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"riddle at scale {scale} failed: {err}")
    return usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("riddle")
    parser.add_argument("--assets", default=str(Path(__file__).resolve().parent.parent / "assets"))
    parser.add_argument("--renderer", default="sdl", choices=["sdl", "gles2"])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        peaks = {1: [], 2: []}
        for _ in range(args.runs):
            for scale in (1, 2):
                peaks[scale].append(peak_kb(args.riddle, args.assets, args.renderer, scale, work))
    for scale in (1, 2):
        print(f"{args.renderer} renderer, scale {scale}: peak resident {min(peaks[scale])} kB "
              f"(runs: {', '.join(map(str, peaks[scale]))})")
    print(f"scale 2 against scale 1: {min(peaks[2]) / min(peaks[1]):.2f}x")


if __name__ == "__main__":
    main()
