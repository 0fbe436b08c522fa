#!/usr/bin/env python3
"""Measures the browser build (scripts/web.sh --build-only makes it) in headless Chromium on
loopback: download sizes, the bytes on the wire of a first visit to the menu file by file (as
the browser's resource timing counts them, compressed as the server sends them) at one and two
device pixels per CSS pixel, the time to the first drawn frame and to the menu on a 1.5 Mbit/s
line (DevTools network throttling), time from navigation to the first drawn frame beside a
bare WebGL page that only clears its canvas, the main thread's busy time at rest on the menu,
the level select and level 1 beside that bare page left alone, and the CPU time of a frame on
the level select and level 1 as the page itself measures it (performance.now() around each
animation frame).

Usage: /usr/bin/python3 bench/web_measure.py [build-web] [--wire-only | --rest-only]"""

import gzip
import statistics
import subprocess
import re
import sys
import tempfile
import time
from pathlib import Path

root = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(root / "tests" / "platform" / "web"))
sys.path.insert(0, str(root / "tests" / "platform" / "desktop"))
from browser_page import Page  # noqa: E402
from play_test import LEVEL_ONE, PLAY  # noqa: E402

ROUNDS = 7
FRAMES = 600


def gzipped(path):
    return len(gzip.compress(path.read_bytes(), 9))


def sizes(web):
    code = gzipped(web / "riddle.wasm") + gzipped(web / "riddle.js")
    print(f"riddle.wasm + riddle.js gzipped: {code / 1024:.1f} KiB "
          f"(wasm {gzipped(web / 'riddle.wasm') / 1024:.1f}, js {gzipped(web / 'riddle.js') / 1024:.1f})")
    for data in sorted(web.glob("riddle*.data")):
        print(f"{data.name}: {data.stat().st_size / 1024:.1f} KiB, gzipped {gzipped(data) / 1024:.1f} KiB")


# When the menu's scene starts, from the game's own event line.
MENU_HOOK = """
(function () {
  var log = console.log;
  console.log = function (line) {
    if (window.menuMs === undefined && String(line).indexOf('"screen":"MainMenuScene"') >= 0) window.menuMs = performance.now();
    return log.apply(console, arguments);
  };
})();
"""
LINE_BITS_PER_S = 1.5e6


def first_visit(web, profile, width, height, ratio, throttled):
    """A first visit to the menu on a fresh profile: each file's bytes on the wire, the first
    frame and the menu in ms from navigation."""
    page = Page(str(root / "scripts" / "serve_web.py"), str(web), "/usr/bin/chromium", "/usr/bin/chromedriver",
                Path(profile), pixel_ratio=ratio)
    try:
        page.set_screen(width, height, ratio)
        page.before_page_scripts(MENU_HOOK)
        page.driver.execute_cdp_cmd("Network.enable", {})
        if throttled:
            page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 20, "downloadThroughput": LINE_BITS_PER_S / 8,
                "uploadThroughput": LINE_BITS_PER_S / 8})
        page.open("index.html?events=1", started=False)
        page.wait_for(lambda: page.script("return window.menuMs !== undefined"), "the menu", timeout=180)
        files = page.script("var out = {}; performance.getEntriesByType('navigation').concat("
                            "performance.getEntriesByType('resource')).forEach(function (e) {"
                            " var n = e.name.split('/').pop().split('?')[0] || 'index.html';"
                            " if (e.startTime <= window.menuMs) out[n] = (out[n] || 0) + e.transferSize; }); return out;")
        return files, page.script("return riddlePage.frames.firstMs"), page.script("return window.menuMs")
    finally:
        page.close()


def wire(web, label):
    print(f"{label}: {web}")
    with tempfile.TemporaryDirectory() as scratch:
        for width, height, ratio in ((800, 480, 1), (800, 480, 2)):
            files, _, _ = first_visit(web, Path(scratch) / f"p{ratio}", width, height, ratio, False)
            total = sum(files.values())
            print(f"  first visit to the menu at {width}x{height}, DPR {ratio}: {total / 1e6:.3f} MB on the wire")
            for name, size in sorted(files.items(), key=lambda kv: -kv[1]):
                print(f"    {name:24} {size:>9} B")
        for width, height in ((800, 480), (1280, 720)):
            _, first, menu = first_visit(web, Path(scratch) / f"t{width}", width, height, 1, True)
            print(f"  at 1.5 Mbit/s, {width}x{height} DPR 1: first frame {first / 1000:.1f} s, menu {menu / 1000:.1f} s")


def first_frames(page, bare_url):
    page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    game, bare = [], []
    for _ in range(ROUNDS):
        page.driver.get(bare_url + "clear.html")
        page.wait_for(lambda: page.script("return window.firstFrameMs || null") is not None, "the bare page's frame")
        bare.append(page.script("return window.firstFrameMs"))
        page.open("index.html?offline=0", started=False)
        page.wait_for(lambda: page.script("return window.riddlePage && riddlePage.frames.firstMs") is not None,
                      "the game's first frame", timeout=60)
        game.append(page.script("return riddlePage.frames.firstMs"))
    g, b = statistics.median(game), statistics.median(bare)
    print(f"navigation to first drawn frame, median of {ROUNDS}: game {g:.0f} ms, bare WebGL clear page {b:.0f} ms, "
          f"ratio {g / b:.2f}")
    print(f"  game runs: {', '.join(f'{v:.0f}' for v in game)}; bare runs: {', '.join(f'{v:.0f}' for v in bare)}")


def frame_cpu(page, name):
    start = page.script("return riddlePage.frames.cpuMs.length")
    page.wait_for(lambda: page.script("return riddlePage.frames.cpuMs.length") >= start + FRAMES,
                  f"{FRAMES} frames", timeout=120)
    samples = page.script(f"return riddlePage.frames.cpuMs.slice({start}, {start + FRAMES})")
    print(f"frame CPU on {name}, median of {FRAMES} frames: {statistics.median(samples):.3f} ms "
          f"(90th percentile {sorted(samples)[int(0.9 * FRAMES)]:.3f} ms)")


REST_SEC = 10


def main_thread_ms(page, seconds):
    """Milliseconds per second the page's main thread was busy over `seconds` of leaving it
    alone (Chromium's own count of its tasks: scripts, animation frames, style, layout)."""
    def busy():
        metrics = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
    before = busy()
    time.sleep(seconds)
    return (busy() - before) * 1000 / seconds


def rest_cost(page, bare_url):
    """The main thread at rest on the menu, the level select and level 1, beside a bare page
    that draws nothing (it clears its canvas once), in the same browser."""
    page.driver.execute_cdp_cmd("Performance.enable", {})
    page.driver.get(bare_url + "clear.html")
    page.wait_for(lambda: page.script("return window.firstFrameMs || null") is not None, "the bare page's frame")
    time.sleep(1)
    bare = main_thread_ms(page, REST_SEC)
    print(f"main thread at rest over {REST_SEC} s: bare page {bare:.3f} ms/s")
    page.open("index.html")
    page.run_frames(270)
    for name, tap in (("the main menu", None), ("the level select", PLAY), ("level 1", LEVEL_ONE)):
        if tap:
            page.click(*tap)
        page.wait_for(page.is_at_rest, f"rest on {name}", timeout=60)
        time.sleep(0.5)
        cost = main_thread_ms(page, REST_SEC)
        print(f"  the game at rest on {name}: {cost:.3f} ms/s, {cost / bare:.2f}x the bare page")
    # Once clicked, the page plays the game's sound, mixed on its main thread: the share of it.
    if page.script("return !!(window.riddleSound && riddleSound.context)"):
        page.script("riddleSound.context.suspend()")
        time.sleep(0.5)
        cost = main_thread_ms(page, REST_SEC)
        print(f"  level 1 with the page's sound suspended: {cost:.3f} ms/s, {cost / bare:.2f}x the bare page")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    build = Path(args[0] if args else root / "build-web")
    web = build / "web"
    rest_only = "--rest-only" in sys.argv
    if not rest_only:
        sizes(web)
        wire(web, "this build")
    if "--wire-only" in sys.argv:
        return
    # The bare page is built beside the game, not in the folder published as the game.
    bare = subprocess.Popen([sys.executable, str(root / "scripts" / "serve_web.py"), "--quiet", "--port", "0",
                             str(build / "bench-web")], stdout=subprocess.PIPE, text=True)
    bare_url = re.search(r"http://\S+", bare.stdout.readline()).group(0)
    with tempfile.TemporaryDirectory() as profile:
        page = Page(str(root / "scripts" / "serve_web.py"), str(web), "/usr/bin/chromium", "/usr/bin/chromedriver",
                    Path(profile))
        try:
            rest_cost(page, bare_url)
            if rest_only:
                return
            first_frames(page, bare_url)
            page.open("index.html")
            page.run_frames(270)
            page.click(*PLAY)
            page.run_frames(70)
            frame_cpu(page, "the level select")
            page.click(*LEVEL_ONE)
            page.run_frames(70)
            frame_cpu(page, "level 1")
        finally:
            page.close()
            bare.terminate()


if __name__ == "__main__":
    main()
