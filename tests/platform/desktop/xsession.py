"""A private X server, the riddle program in a window on it, and what a tester does to it:
real input events through xdotool, screen captures through ImageMagick, headless replays."""

import math
import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DESIGN_W, DESIGN_H = 800, 480
TITLE = "Riddle Wheels"
# Fraction of sampled pixels allowed to differ between a window capture and a headless
# drawing of the same screen (the two renderers round edges differently).
SAME_SCREEN = 0.03
# A pixel differs when a channel is this far apart.
PIXEL_TOLERANCE = 48
# Longer than the stretch at the end of a fade whose darkening stays under the tolerance.
SETTLE_SEC = 0.3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


class Image:
    """An RGB picture read through ImageMagick, always brought to the design size."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        check(fields[0] == b"P6" and fields[3] == b"255", "ImageMagick did not write an 8-bit PPM")
        return Image(int(fields[1]), int(fields[2]), data[pos + 1:])

    @staticmethod
    def load(path):
        out = subprocess.run(["convert", str(path), "-resize", f"{DESIGN_W}x{DESIGN_H}!", "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        return Image.from_ppm(out)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def mismatch(self, other, step=3, box=None):
        """The fraction of pixels (on a grid of `step`, within `box` (x0, y0, x1, y1) when
        given) that differ from `other`."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        differing = total = 0
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                a, b = self.pixel(x, y), other.pixel(x, y)
                total += 1
                if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > PIXEL_TOLERANCE:
                    differing += 1
        return differing / total

    def count_red(self, x0, y0, x1, y1):
        """Reddish pixels (the wheels' letters) in a box of design pixels, y down."""
        n = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                r, g, b = self.pixel(x, y)
                n += r > 150 and g < 90 and b < 90
        return n


class Xvfb:
    """A virtual X server on a free display number, gone when the block ends."""

    def __init__(self, screen="1024x768x24"):
        self.screen = screen

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            # -noreset: a server that resets when its last client leaves refuses the game's
            # connection if an xdotool query has just come and gone.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as r:
            number = r.readline().strip()
        check(number.isdigit(), "Xvfb did not start")
        self.display = ":" + number
        log(f"Xvfb on {self.display}")
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["DISPLAY"] = self.display
        # The window's sound goes nowhere unless a test names a driver of its own.
        env["SDL_AUDIODRIVER"] = "dummy"
        env.update(extra)
        return env

    def xdotool(self, *args, timeout=20):
        out = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True, text=True,
                             timeout=timeout)
        check(out.returncode == 0, f"xdotool {' '.join(map(str, args))} failed: {out.stderr.strip()}")
        return out.stdout


class WindowGame:
    """The riddle program in a window on `x`, driven with real X input events."""

    def __init__(self, x, riddle, args, workdir, env=None):
        self.x = x
        self.stderr_path = Path(workdir) / "riddle.stderr"
        self.stderr_file = open(self.stderr_path, "w")
        env = dict(env or x.env())
        # Libraries the program alone must load first (RIDDLE_PRELOAD, set by the build): not
        # this harness, nor the X tools it runs.
        if os.environ.get("RIDDLE_PRELOAD"):
            env["LD_PRELOAD"] = os.environ["RIDDLE_PRELOAD"]
        self.proc = subprocess.Popen([riddle, *map(str, args)], env=env, stdout=subprocess.DEVNULL,
                                     stderr=self.stderr_file)
        self.window = self._find_window()
        self.x.xdotool("windowfocus", "--sync", self.window)
        log(f"window {self.window}, pid {self.proc.pid}")

    def _find_window(self, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            check(self.proc.poll() is None, f"riddle ended early: {self.stderr()}")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], env=self.x.env(),
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise Failure("no window named " + TITLE)

    def stderr(self):
        if not self.stderr_file.closed:
            self.stderr_file.flush()
        return self.stderr_path.read_text()

    def size(self):
        return self.geometry()[2:]

    def geometry(self):
        """The window's position on the screen and its size: (x, y, width, height)."""
        out = self.x.xdotool("getwindowgeometry", self.window)
        x, y = out.split("Position:")[1].split()[0].split(",")
        w, h = out.split("Geometry:")[1].split()[0].split("x")
        return int(x), int(y), int(w), int(h)

    def to_window(self, x, y):
        ax, ay, aw, ah = design_area(*self.size())
        return round(ax + x * aw / DESIGN_W), round(ay + (DESIGN_H - y) * ah / DESIGN_H)

    def click(self, x, y, times=1):
        wx, wy = self.to_window(x, y)
        self.x.xdotool("mousemove", "--window", self.window, wx, wy, "click", "--repeat", times, "--delay", 40, 1)

    def key(self, name):
        self.x.xdotool("windowfocus", "--sync", self.window)
        self.x.xdotool("key", name)

    def capture(self, path=None, target=None):
        """The window (or `target`, such as "root" for the whole screen) as it shows now,
        brought to the design size; the capture as taken is written to `path` when given."""
        out = subprocess.run(["import", "-window", target or self.window, "-depth", "8", "ppm:-"], env=self.x.env(),
                             capture_output=True, timeout=20)
        check(out.returncode == 0, "cannot capture the window: " + out.stderr.decode(errors="replace"))
        if path:
            Path(path).write_bytes(out.stdout)
        raw = Image.from_ppm(out.stdout)
        if (raw.width, raw.height) == (DESIGN_W, DESIGN_H):
            return raw
        ax, ay, aw, ah = design_area(raw.width, raw.height)
        scaled = subprocess.run(["convert", "ppm:-", "-crop", f"{aw}x{ah}+{ax}+{ay}", "+repage",
                                 "-resize", f"{DESIGN_W}x{DESIGN_H}!", "-depth", "8", "ppm:-"],
                                input=out.stdout, capture_output=True, check=True).stdout
        return Image.from_ppm(scaled)

    def wait_for_screen(self, reference, name, timeout=40, target=None):
        """Captures until the window (or `target`) shows `reference` and still does a moment
        later (the last instants of a fade already look alike, and the game drops input during
        one); returns the last capture."""
        deadline, best = time.time() + timeout, 1.0
        while time.time() < deadline:
            check(self.proc.poll() is None, f"riddle ended while waiting for {name}: {self.stderr()}")
            mismatch = self.capture(target=target).mismatch(reference)
            best = min(best, mismatch)
            if mismatch <= SAME_SCREEN:
                time.sleep(SETTLE_SEC)
                shot = self.capture(target=target)
                if shot.mismatch(reference) <= SAME_SCREEN:
                    log(f"window shows {name} (mismatch {shot.mismatch(reference):.4f})")
                    return shot
            time.sleep(0.2)
        raise Failure(f"the window never showed {name} (closest mismatch {best:.3f})")

    def wait_exit(self, timeout=20):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("riddle did not end")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.stderr_file.close()


def design_area(width, height):
    """Where the game draws its design area in a window of `width` x `height` (its shape kept,
    sides rounded to whole pixels, centred): (x, y, width, height), y down."""
    scale = min(width / DESIGN_W, height / DESIGN_H)
    w = min(max(math.floor(DESIGN_W * scale + 0.5), 1), width)
    h = min(max(math.floor(DESIGN_H * scale + 0.5), 1), height)
    return (width - w) // 2, (height - h) // 2, w, h


def run_headless(riddle, script, assets, data_dir, extra=()):
    """Runs a headless script (text); returns its JSON events."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
    try:
        out = subprocess.run([riddle, "--headless", "--script", f.name, "--assets", str(assets),
                              "--data-dir", str(data_dir), *extra], capture_output=True, text=True, timeout=120)
    finally:
        os.unlink(f.name)
    check(out.returncode == 0, f"headless run failed ({out.returncode}): {out.stderr.strip()}")
    return [json.loads(line) for line in out.stdout.splitlines() if line.strip()]


def pick_assets(riddle, source_assets, fixture_maker, scratch):
    """The source tree's art when it is complete, else the tests' placeholder pictures."""
    probe = subprocess.run([riddle, "--headless", "--assets", str(source_assets), "--data-dir", str(scratch / "probe"),
                            "--script", os.devnull], capture_output=True, text=True)
    if probe.returncode == 0:
        log(f"using the art in {source_assets}")
        return Path(source_assets)
    fixture = scratch / "fixture assets"
    subprocess.run([fixture_maker, str(fixture)], check=True)
    log(f"the source art is incomplete ({probe.stderr.strip()}); using placeholder pictures")
    return fixture


def cpu_seconds(pid):
    """User plus system time the process has used."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_kb(pid, field):
    """A memory figure of /proc/PID/status in kB: "VmRSS" now, "VmHWM" at its peak."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def window_test_args():
    """The flags CTest gives every window test: the program, the source art and the maker
    of placeholder pictures, and the renderer the window draws with when not the default."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--riddle", required=True)
    parser.add_argument("--source-assets", required=True)
    parser.add_argument("--fixture-maker", required=True)
    parser.add_argument("--renderer", help="the window's --renderer (the program's default when not given)")
    return parser.parse_args()


def read_store(data_dir):
    path = Path(data_dir) / "store.json"
    return json.loads(path.read_text()) if path.exists() else {}


def main(test):
    """Runs `test()` and turns its outcome into an exit status CTest reads."""
    try:
        test()
    except Failure as e:
        print("FAILED:", e, file=sys.stderr, flush=True)
        sys.exit(1)
    print("passed", flush=True)
