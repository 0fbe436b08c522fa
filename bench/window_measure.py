"""Measures the window game on a private X server side by side with a bare SDL window (one that
only clears and presents at 60 fps) in the same run: the time from exec to the first present,
the peak resident memory, and the processor share taken while idle on the main menu, the level
select, level 1 unsolved and level 1 solved (its panels gone off screen); the game's music
plays at rest (its sound device mixes it), unless --music-off. With --changes it
also follows resident memory over many screen changes. With --size both windows are made that
size (the game opens at it, then is made so once it shows for a build that opened at
800x480; 1600x960 draws the game from its twice-resolution art), so the first present and the
peaks are those of that size. Figures are reported, not judged: run it by hand on a Release build.

    python3 bench/window_measure.py build-rel/riddle --bare build-rel/bench/bare-sdl-window \
        --probe build-rel/bench/libfirst-present-probe.so [--idle 10] [--changes 1000] [--size 1600x960]

With --starts N it only times exec to the first present, N starts of each program in turn, and
gives the medians: on a busy machine one start says little. With --memory N it only takes the
peak resident figures, N rounds of the bare window and the game in turn, and gives the medians
and their ratios. --before OTHER/riddle measures another build of the game in the same turns or
rounds, for a before and after from one run.
"""

import argparse
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "platform" / "desktop"))
from xsession import WindowGame, Xvfb, check, cpu_seconds, log, memory_kb  # noqa: E402

PLAY, LEVEL_ONE = (360, 192), (200, 360)
ANSWER, INITIAL = "SUNSHINE", "ABCDEFGH"
# A fade lasts 1 s and drops input; this leaves room for a slow frame or two.
AFTER_FADE_SEC = 1.4
# The splash, its fade to the menu, and a moment.
MENU_READY_SEC = 4.5 + 1.8 + 0.5
# The panels of a solved level slide off screen within this.
PANELS_GONE_SEC = 3.0


class Probe:
    """Times exec to first present through the preloaded probe."""

    def __init__(self, library, work, name):
        self.library, self.file = library, Path(work) / f"{name}.first-present"

    def env(self, x):
        return x.env(LD_PRELOAD=str(self.library), FIRST_PRESENT_FILE=str(self.file))

    def start(self):
        self.exec_ns = time.monotonic_ns()

    def first_present_ms(self, timeout=30):
        deadline = time.time() + timeout
        while not (self.file.exists() and self.file.read_text().strip()):
            check(time.time() < deadline, "no first present")
            time.sleep(0.01)
        return (int(self.file.read_text()) - self.exec_ns) / 1e6


def idle_share(pid, idle_sec):
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(idle_sec)
    return (cpu_seconds(pid) - before) / (time.monotonic() - start)


def measure_bare(x, bare, probe_lib, work, idle_sec, size):
    probe = Probe(probe_lib, work, "bare")
    probe.start()
    proc = subprocess.Popen([bare, *([size] if size else [])], env=probe.env(x), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        present_ms = probe.first_present_ms()
        time.sleep(1)
        share = idle_share(proc.pid, idle_sec)
        peak = memory_kb(proc.pid, "VmHWM")
    finally:
        proc.terminate()
        proc.wait(10)
    log(f"bare SDL window: first present {present_ms:.1f} ms after exec, peak resident {peak} kB, "
        f"idle {100 * share:.2f} % of one core")
    return {"present_ms": present_ms, "peak_kb": peak, "idle": share}


def wheel(i):
    return 320 + 50 * i, 96


def solve_level_one(game):
    for i in range(len(ANSWER)):
        game.click(*wheel(i), times=(ord(ANSWER[i]) - ord(INITIAL[i]) + 26) % 26)


def check_level_one_shown(game):
    shot = game.capture()
    red = sum(shot.count_red(x - 20, 480 - 96 - 25, x + 20, 480 - 96 + 25) for x in range(320, 720, 50))
    check(red >= 8 * 20, f"the window does not show level 1 ({red} red pixels on its wheels)")


def measure_game(x, riddle, assets, probe_lib, work, idle_sec, size, music_off=False):
    if music_off:
        (Path(work) / "data").mkdir(parents=True, exist_ok=True)
        (Path(work) / "data" / "store.json").write_text('{"MusicOn": 0}')
    probe = Probe(probe_lib, work, "riddle")
    probe.start()
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", Path(work) / "data",
                                  *(["--screen", size] if size else [])], work, env=probe.env(x))
    try:
        figures = {"present_ms": probe.first_present_ms()}
        pid = game.proc.pid
        if size:
            game.x.xdotool("windowmove", "--sync", game.window, 0, 0)
            game.x.xdotool("windowsize", "--sync", game.window, *size.split("x"))
        time.sleep(MENU_READY_SEC)
        figures["start_peak_kb"] = memory_kb(pid, "VmHWM")
        figures["menu"] = idle_share(pid, idle_sec)
        game.click(*PLAY)
        time.sleep(AFTER_FADE_SEC)
        figures["select"] = idle_share(pid, idle_sec)
        game.click(*LEVEL_ONE)
        time.sleep(AFTER_FADE_SEC)
        check_level_one_shown(game)
        figures["level1"] = idle_share(pid, idle_sec)
        solve_level_one(game)
        time.sleep(PANELS_GONE_SEC)
        figures["solved"] = idle_share(pid, idle_sec)
        figures["peak_kb"] = memory_kb(pid, "VmHWM")
        log(f"riddle: first present {figures['present_ms']:.1f} ms after exec, peak resident {figures['start_peak_kb']} kB "
            f"by the main menu, {figures['peak_kb']} kB after level 1")
        for screen in ("menu", "select", "level1", "solved"):
            log(f"riddle idle on {screen}: {100 * figures[screen]:.2f} % of one core")
        return figures, game
    except Exception:
        game.stop()
        raise


def follow_memory(game, changes):
    """Level 1 and back to the level select, again and again; resident memory every 100 changes."""
    pid = game.proc.pid
    samples = [(0, memory_kb(pid, "VmRSS"))]
    for n in range(1, changes // 2 + 1):
        game.key("Escape")
        time.sleep(AFTER_FADE_SEC)
        game.click(*LEVEL_ONE)
        time.sleep(AFTER_FADE_SEC)
        check(game.proc.poll() is None, "riddle ended: " + game.stderr())
        if (2 * n) % 100 == 0:
            samples.append((2 * n, memory_kb(pid, "VmRSS")))
            log(f"after {2 * n} screen changes: resident {samples[-1][1]} kB")
    # The changes counted only if the clicks kept landing: the last one opened level 1.
    check_level_one_shown(game)
    log(f"resident at the start {samples[0][1]} kB, at the end {samples[-1][1]} kB")


def report(bare, game):
    log("ratios against the bare SDL window, same run:")
    log(f"  exec to first present {game['present_ms'] / bare['present_ms']:.2f}x, peak resident by the main menu "
        f"{game['start_peak_kb'] / bare['peak_kb']:.2f}x, after level 1 {game['peak_kb'] / bare['peak_kb']:.2f}x")
    for screen in ("menu", "select", "level1", "solved"):
        log(f"  idle on {screen}: {game[screen] / bare['idle']:.2f}x")


def first_presents(x, args, work):
    """Exec to first present of each program, `args.starts` times in turn: the medians."""
    games = {"riddle": args.riddle, **({"before": args.before} if args.before else {})}
    commands = {"bare": [args.bare, *([args.size] if args.size else [])]}
    for name, program in games.items():
        commands[name] = [program, "--assets", args.assets, "--data-dir", Path(work) / "data",
                          *(["--screen", args.size] if args.size else [])]
    times = {name: [] for name in commands}
    for n in range(args.starts):
        for name, command in commands.items():
            probe = Probe(args.probe, work, f"{name}-{n}")
            probe.start()
            proc = subprocess.Popen(command, env=probe.env(x), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                times[name].append(probe.first_present_ms())
            finally:
                proc.terminate()
                proc.wait(10)
    load = " ".join(Path("/proc/loadavg").read_text().split()[:3])
    bare = statistics.median(times["bare"])
    log(f"exec to first present over {args.starts} starts each, medians (load average {load}): bare {bare:.1f} ms "
        f"({', '.join(f'{t:.0f}' for t in times['bare'])})")
    for name in games:
        game = statistics.median(times[name])
        log(f"  {name} {game:.1f} ms, {game / bare:.2f}x ({', '.join(f'{t:.0f}' for t in times[name])})")


def peak_rounds(x, args, work):
    """Peak resident memory of the bare window and of each build, `args.memory` rounds in turn."""
    builds = [("riddle", args.riddle)] + ([("before", args.before)] if args.before else [])
    peaks = {"bare": [], **{f"{name} menu": [] for name, _ in builds}, **{f"{name} level 1": [] for name, _ in builds}}
    for n in range(args.memory):
        peaks["bare"].append(measure_bare(x, args.bare, args.probe, work, 0.2, args.size)["peak_kb"])
        for name, riddle in builds:
            fresh = Path(work) / f"{name}-{n}"  # a store of its own: every round starts the same
            fresh.mkdir()
            figures, game = measure_game(x, riddle, args.assets, args.probe, fresh, 0.2, args.size, args.music_off)
            game.stop()
            peaks[f"{name} menu"].append(figures["start_peak_kb"])
            peaks[f"{name} level 1"].append(figures["peak_kb"])
    bare = statistics.median(peaks["bare"])
    log(f"peak resident over {args.memory} rounds at {args.size or '800x480'}, medians (all rounds in brackets):")
    log(f"  bare SDL window {bare:.0f} kB ({', '.join(map(str, peaks['bare']))})")
    for key, values in peaks.items():
        if key != "bare":
            median = statistics.median(values)
            log(f"  {key}: {median:.0f} kB, {median / bare:.2f}x the bare window ({', '.join(map(str, values))})")


def measure(args):
    if args.memory:
        with Xvfb("1920x1200x24") as x, tempfile.TemporaryDirectory() as work:
            peak_rounds(x, args, work)
        return
    if args.starts:
        with Xvfb("1920x1200x24") as x, tempfile.TemporaryDirectory() as work:
            first_presents(x, args, work)
        return
    with Xvfb("1920x1200x24") as x, tempfile.TemporaryDirectory() as work:
        bare = measure_bare(x, args.bare, args.probe, work, args.idle, args.size)
        figures, game = measure_game(x, args.riddle, args.assets, args.probe, work, args.idle, args.size,
                                     args.music_off)
        try:
            report(bare, figures)
            if args.changes:
                game.key("Escape")
                time.sleep(AFTER_FADE_SEC)
                game.click(*LEVEL_ONE)
                time.sleep(AFTER_FADE_SEC)
                follow_memory(game, args.changes)
        finally:
            game.stop()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("riddle")
    parser.add_argument("--bare", required=True, help="the bare-sdl-window program of bench/")
    parser.add_argument("--probe", required=True, help="libfirst-present-probe.so of bench/")
    parser.add_argument("--assets", default=str(Path(__file__).resolve().parent.parent / "assets"))
    parser.add_argument("--changes", type=int, default=0)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--starts", type=int, default=0,
                        help="only time exec to first present, this many starts of each, alternately")
    parser.add_argument("--memory", type=int, default=0,
                        help="only take the peak resident figures, this many rounds, and give the medians")
    parser.add_argument("--size", help="WxH: both windows at that size, the game made so once it shows")
    parser.add_argument("--music-off", action="store_true",
                        help="start with the music off (MusicOn 0): at rest the sound device then mixes no music")
    parser.add_argument("--before", help="with --starts or --memory: another build's riddle, in the same turns")
    measure(parser.parse_args())
