"""Times the phone library's start as a phone's first frame sees it: surfaceReady to the end of
the first frame drawn (glFinish) on an EGL surface with no display, and the second frame after
it, in a JVM of its own per run (the first start of a process is the one a player waits for).
Give a build's libriddle.so folder and the test classes of a build with the JNI tests (which
hold the measuring scenario); the library may come from another build, to set two side by side.
Figures are reported, not judged: run it by hand on a Release build.

    python3 bench/phone_measure.py build-rel [--lib OTHER/jni] [--before OTHER/jni] [--runs 5] [--size 800x480]

--before times a second library in the same run, a start of each in turn, for a before and after.
"""

import argparse
import re
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
FIGURES = re.compile(r"first-frame: surfaceReady to first drawn frame ([\d.]+) ms, second frame ([\d.]+) ms")


def run_once(build, lib, size, assets):
    classes = build / "tests/platform/jni/classes"
    width, height = size.split("x")
    with tempfile.TemporaryDirectory() as home:
        out = subprocess.run(
            ["java", "--enable-native-access=ALL-UNNAMED", f"-Djava.library.path={lib}:{build}/tests/platform/jni/lib",
             f"-Driddle.assets={assets}", f"-Duser.home={home}", "-cp", str(classes / "launcher"), "harness.Launcher",
             f"{classes}/host-counting:{classes}/common", "first-frame", width, height],
            capture_output=True, text=True, timeout=120)
    found = FIGURES.search(out.stdout)
    if out.returncode != 0 or not found:
        sys.exit(f"the measuring scenario failed:\n{out.stdout}\n{out.stderr}")
    return float(found.group(1)), float(found.group(2))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=Path, help="a build tree with the JNI tests")
    parser.add_argument("--lib", type=Path, help="the folder of the libriddle.so to time (default: the build's)")
    parser.add_argument("--before", type=Path, help="another libriddle.so folder, timed in the same turns")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--size", default="800x480")
    parser.add_argument("--assets", default=str(ASSETS))
    args = parser.parse_args()
    libs = [(args.lib or args.build / "jni").resolve(), *([args.before.resolve()] if args.before else [])]
    runs = {lib: [] for lib in libs}
    for _ in range(args.runs):
        for lib in libs:
            runs[lib].append(run_once(args.build.resolve(), lib, args.size, args.assets))
    load = " ".join(Path("/proc/loadavg").read_text().split()[:3])
    for lib in libs:
        first = [r[0] for r in runs[lib]]
        second = [r[1] for r in runs[lib]]
        print(f"{lib}/libriddle.so at {args.size} (load average {load}): surfaceReady to first drawn frame median "
              f"{statistics.median(first):.1f} ms (runs: {', '.join(f'{v:.1f}' for v in first)}), "
              f"second frame median {statistics.median(second):.1f} ms")


if __name__ == "__main__":
    main()
