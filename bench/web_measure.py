#!/usr/bin/env python3
"""Measures the browser build (scripts/web.sh --build-only makes it) in headless Chromium on
loopback: download sizes, time from navigation to the first drawn frame beside a bare WebGL
page that only clears its canvas, and the CPU time of a frame on the level select and level 1
as the page itself measures it (performance.now() around each animation frame).

Usage: /usr/bin/python3 bench/web_measure.py [build-web]"""

import gzip
import statistics
import sys
import tempfile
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
    for name, what in (("riddle.data", "font bundle"), ("riddle-1x.data", "1x art set"),
                       ("riddle-2x.data", "2x art set")):
        data = web / name
        print(f"{what} {name}: {data.stat().st_size / 1024:.1f} KiB, gzipped {gzipped(data) / 1024:.1f} KiB")


def first_frames(page):
    page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    game, bare = [], []
    for _ in range(ROUNDS):
        page.open("clear.html", started=False)
        page.wait_for(lambda: page.script("return window.firstFrameMs || null") is not None, "the bare page's frame")
        bare.append(page.script("return window.firstFrameMs"))
        page.open("index.html", started=False)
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


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else root / "build-web")
    web = build / "web"
    sizes(web)
    with tempfile.TemporaryDirectory() as profile:
        page = Page(str(root / "scripts" / "serve_web.py"), str(web), "/usr/bin/chromium", "/usr/bin/chromedriver",
                    Path(profile))
        try:
            first_frames(page)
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


if __name__ == "__main__":
    main()
