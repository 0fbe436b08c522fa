"""Plays the browser build in headless Chromium with real clicks on the canvas: splash, menu,
level select, level 1 solved, level 2; checks the game's own events against the native
headless run of the same play, the progress kept in IndexedDB across a reload, a reload with
the server gone (the service worker's copy) reaching level 2, a new build replacing the
kept one, the closing overlay and its "Play again", no console error or warning, and the
menu and solved level against the native screenshots. On a screen of two device pixels per
CSS pixel the page draws from the twice-resolution art set at 1600x960, goes back to the
design set when the ratio drops, and a scripted gamepad plays level 1. Level 1 is solved by
keys alone, the wheel and the right button turn a wheel; each file missing from the server
stops the page with a message naming it until "Try again" finds it back; without
JavaScript the page says it needs it. The page asks for no animation frames while only the
splash's timer waits, nor at rest on the menu."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "desktop"))
from xsession import DESIGN_H, DESIGN_W, Image, check, log, main, run_headless  # noqa: E402
from play_test import ADVANCE, ANSWER, INITIAL, LEVEL_ONE, PLAY, solve_taps, steps, wheel  # noqa: E402
from host_pages_test import MORE, PRIVACY  # noqa: E402
from browser_page import Page, start_chromium  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

LEVEL_TWO = (350, 360)
TO_MENU_FRAMES = 270  # 4.5 s: the splash and the fade to the menu, settled
FADE_FRAMES = 66      # 1.1 s
SETTLE_FRAMES = 30    # 0.5 s: the door slides open
# The browser draws through WebGL on SwiftShader, the reference through SDL's software
# renderer: they agree except on the edges of scaled pictures.
CLOSE_CHANNEL = 32
CLOSE_SHARE = 0.99
# A drawing from the right art set is far closer to the native drawing from that set than to
# the one from the other set brought to its size (measured: 0.002 against 0.007 at 1600x960).
RIGHT_SET_MARGIN = 0.5


def args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--riddle", required=True, help="the native program, for the reference run")
    parser.add_argument("--source-assets", required=True)
    parser.add_argument("--web-root", required=True, help="build-web/web")
    parser.add_argument("--server", required=True, help="scripts/serve_web.py")
    parser.add_argument("--publish", required=True, help="platform/web/publish.py, to make a new build")
    parser.add_argument("--worker", required=True, help="platform/web/sw.js")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    parser.add_argument("--work", help="keep screenshots here (default: a temporary folder)")
    return parser.parse_args()


def story(events):
    """The events but the log lines, without their frame numbers: what the game did, in order."""
    out = []
    for e in events:
        if e["event"] == "log":
            continue
        out.append(json.dumps({k: v for k, v in e.items() if k not in ("frame", "frames")}, sort_keys=True))
    return out


def play_script_taps(page, taps, tap=None):
    """Replays the `tap X Y` and `wait S` lines of a headless script as clicks (or `tap`) and
    frames, the taps on one spot in a row as one gesture."""
    tap = tap or page.click
    lines = taps.splitlines()
    i = 0
    while i < len(lines):
        word, *rest = lines[i].split()
        same = 1
        while i + same < len(lines) and lines[i + same] == lines[i]:
            same += 1
        if word == "tap":
            tap(float(rest[0]), float(rest[1]), times=same)
        elif word == "wait":
            page.run_frames(round(float(rest[0]) * 60) * same)
        i += same


def compare(name, shot, reference):
    worst, close, total = 0, 0, DESIGN_W * DESIGN_H
    for i in range(0, len(reference.rgb), 3):
        d = max(abs(shot.rgb[i + c] - reference.rgb[i + c]) for c in range(3))
        worst = max(worst, d)
        close += d <= CLOSE_CHANNEL
    log(f"{name}: worst per-channel difference {worst}; {100 * close / total:.2f} % of pixels within {CLOSE_CHANNEL}")
    check(close / total >= CLOSE_SHARE,
          f"the browser's {name} differs from the native drawing: only {100 * close / total:.2f} % within {CLOSE_CHANNEL}")


def mean_difference(shot, reference, size):
    """The mean per-channel difference (0 to 1) of two pictures brought to `size` (w, h)."""
    out = subprocess.run(["convert", str(shot), str(reference), "-resize", f"{size[0]}x{size[1]}!",
                          "-compose", "difference", "-composite", "-format", "%[fx:mean]", "info:"],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)


# The bundles of an art set, in the order the page fetches them.
ART_PARTS = ("splash", "menu", "levels")


def art_sets(bundles):
    """The art sets ("1x", "2x") that `bundles` belong to, in the order they were first fetched."""
    sets = []
    for b in bundles:
        if b.split("-")[1] not in sets:
            sets.append(b.split("-")[1])
    return sets


def check_drawing(page, scale, shot, references):
    """The page draws `scale` device pixels per design pixel from the art set of `scale`: its
    buffer, the set it says it uses, and its pixels against the native drawings from each set."""
    size = (DESIGN_W * scale, DESIGN_H * scale)
    page.wait_for(lambda: page.drawing()["scale"] == scale, f"the {scale}x art set")
    page.run_frames(2)
    drawing = page.drawing()
    check(drawing["buffer"] == list(size), f"the canvas draws {drawing['buffer']} pixels, not {size}")
    page.device_screenshot(shot)
    right = mean_difference(shot, references[scale], size)
    wrong = mean_difference(shot, references[3 - scale], size)
    log(f"{scale}x: drawing buffer {size}, bundles downloaded {drawing['downloaded']}; mean difference "
        f"{right:.5f} from the native {scale}x drawing, {wrong:.5f} from the other set's")
    check(right < RIGHT_SET_MARGIN * wrong,
          f"the {scale}x drawing is no closer to the {scale}x art ({right:.5f}) than to the other set's ({wrong:.5f})")
    return drawing["downloaded"]


def play_level_one(page, level_one, solved_shot=None):
    """From the settled menu: the level select, level 1 solved by real clicks, on to level 2."""
    page.click(*PLAY)
    page.run_frames(FADE_FRAMES)
    page.click(*LEVEL_ONE)
    play_script_taps(page, level_one)
    solved = page.screenshot(solved_shot) if solved_shot else None
    since = page.mark()
    page.click(*ADVANCE)
    page.wait_event(since, "scene", screen="Level2")
    page.run_frames(5)
    return solved


# Notes the time of each animation frame the page runs (window.frameTimes).
FRAME_TIMES = """
window.frameTimes = [];
(function () {
  var request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return request(function (t) {
      if (frameTimes.length < 100000) frameTimes.push(t);
      callback(t);
    });
  };
})();
"""


def check_frames_asked(page, native):
    """The page asks for no animation frame while nothing would change: through the splash's
    half second in which only its timer to the menu waits, the timer still firing on the
    native run's step and on time, and on the menu at rest."""
    def transition_frame(events):
        return next(e["frame"] for e in events if e["event"] == "transition" and e["to"] == "MainMenuScene")
    browser, expected = transition_frame(page.read_console()), transition_frame(native)
    check(browser == expected, f"the splash moved on at game frame {browser}, the native run at {expected}")
    times = page.script("return frameTimes")
    gap, start = max((b - a, a) for a, b in zip(times, times[1:]) if a < times[0] + 4000)
    log(f"splash: no animation frame for {gap:.0f} ms from {start - times[0]:.0f} ms")
    check(400 < gap < 600, f"the page's longest pause in the splash was {gap:.0f} ms, not the timer's half second")
    before = page.script("return frameTimes.length")
    time.sleep(0.5)
    asked = page.script("return frameTimes.length") - before
    check(asked == 0, f"at rest on the menu the page ran {asked} animation frames in half a second")


def check_story(page, native):
    browser_story, native_story = story(page.read_console()), story(native[:-1])
    check(browser_story == native_story,
          "the browser's events differ from the native run's:\n  " + "\n  ".join(browser_story) +
          "\nnative:\n  " + "\n  ".join(native_story))


# A gamepad in the standard layout whose buttons and stick the test sets (window.testPad),
# in place of the browser's navigator.getGamepads.
SCRIPTED_PAD = """
window.testPad = {buttons: new Array(17).fill(0), axes: [0, 0, 0, 0]};
navigator.getGamepads = function () {
  return [{id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
           axes: testPad.axes.slice(),
           buttons: testPad.buttons.map(function (v) { return {pressed: v > 0.5, touched: v > 0, value: v}; })}];
};
"""
PAD_A, PAD_UP, PAD_DOWN = 0, 12, 13


# A pad is polled, not heard: a press must last until the page has read it, even at rest,
# where no game frame would pass to wait for. The presses run in the page, each held for two
# of its animation frames and let go for three, in one call: [["buttons" or "axes", index,
# value], ...].
PAD_PRESSES = """
var presses = arguments[0], done = arguments[arguments.length - 1];
function after(frames, then) {
  var target = riddlePage.frames.animation + frames;
  (function poll() {
    if (riddlePage.frames.animation >= target) then(); else requestAnimationFrame(poll);
  })();
}
(function next(i) {
  if (i === presses.length) return done(riddlePage.frames.game);
  var p = presses[i];
  testPad[p[0]][p[1]] = p[2];
  after(2, function () {
    testPad[p[0]][p[1]] = 0;
    after(3, function () { next(i + 1); });
  });
})(0);
"""


def pad_presses(page, presses):
    page.driver.set_script_timeout(60)
    page.driver.execute_async_script(PAD_PRESSES, presses)
    page.run_frames(2)


def pad_press(page, button):
    pad_presses(page, [["buttons", button, 1]])


def play_level_one_with_pad(page):
    """From the settled menu: Play clicked, then the gamepad alone: A on the level select,
    the D-pad turning each wheel to its letter, the stick moving to the next wheel, A to go on."""
    page.click(*PLAY)
    page.run_frames(FADE_FRAMES)
    since = page.mark()
    pad_press(page, PAD_A)
    page.wait_event(since, "scene", screen="Level1")
    page.run_frames(FADE_FRAMES)
    presses = []
    for i in range(len(ANSWER)):
        forward = steps(i)
        presses += [["buttons", PAD_UP if forward <= 13 else PAD_DOWN, 1]] * (forward if forward <= 13 else 26 - forward)
        presses.append(["axes", 0, 1.0])
    pad_presses(page, presses)
    page.run_frames(SETTLE_FRAMES)
    since = page.mark()
    pad_press(page, PAD_A)
    page.wait_event(since, "scene", screen="Level2")


def check_pixel_ratio(opts, chrome, work, level_one, native, references):
    log("two device pixels per CSS pixel: the 2x set alone, at 1600x960; one: the 1x set; clicks still hit; then "
        "the same page on a phone")
    page = Page(opts.server, opts.web_root, opts.chromium, opts.chromedriver, None, pixel_ratio=2, driver=chrome)
    try:
        page.before_page_scripts(SCRIPTED_PAD)
        page.open()
        page.run_frames(TO_MENU_FRAMES)
        downloaded = check_drawing(page, 2, work / "browser-menu-dpr2.png", references)
        check(art_sets(downloaded) == ["2x"], f"at 2x the page downloaded {downloaded}, not the 2x set alone")
        # As when the window moves to a screen of another density: the same box, one device pixel per CSS pixel.
        page.set_screen(DESIGN_W, DESIGN_H, 1)
        downloaded = check_drawing(page, 1, work / "browser-menu-dpr2-to-1.png", references)
        check(art_sets(downloaded) == ["2x", "1x"] and set(downloaded) >= {f"riddle-1x-{p}.data" for p in ART_PARTS},
              f"back at 1x the page downloaded {downloaded}, not the whole 1x set after the 2x one")
        page.set_screen(DESIGN_W, DESIGN_H, 2)
        page.wait_for(lambda: page.drawing()["scale"] == 2, "the 2x art set again")
        log("a scripted gamepad plays level 1")
        play_level_one_with_pad(page)
        page.run_frames(5)
        check_story(page, native)
        check_phone_shapes(page, work, level_one)
        page.read_console()
        check(not page.console_errors, "console errors at 2x and on the phone: " + "; ".join(page.console_errors))
    finally:
        page.close()


def check_sound_started(page, path="worklet"):
    """After the first clicks: the AudioContext runs at 48 kHz and has pulled sound from the
    game, through `path` (the AudioWorklet, or the older ScriptProcessorNode without it)."""
    page.wait_for(lambda: page.script("return !!riddleSound.context && riddleSound.context.state === 'running'"),
                  "the AudioContext to run after the first click")
    check(page.script("return riddleSound.context.sampleRate") == 48000, "the AudioContext is not at 48 kHz")
    page.wait_for(lambda: page.script("return riddleSound.pulls > 0 && riddleSound.peak > 0"),
                  "the page to play the game's sound")
    check(page.script("return riddleSound.path") == path, f"the sound plays through {page.script('return riddleSound.path')}, not {path}")
    log(f"sound through the {path}: {page.script('return riddleSound.pulls')} pulls, "
        f"peak {page.script('return riddleSound.peak')}")


def kept_builds(page):
    """The builds the service worker keeps, and the files of each."""
    return page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1]; caches.keys().then(function (keys) {"
        " return Promise.all(keys.map(function (k) { return caches.open(k).then(function (c) { return c.keys(); })"
        " .then(function (rs) { return [k, rs.map(function (r) { return new URL(r.url).pathname.slice(1); })]; }); }));"
        "}).then(function (pairs) { var out = {}; pairs.forEach(function (p) { out[p[0]] = p[1].sort(); }); done(out); });")


def wait_until_kept(page, version):
    def kept():
        files = kept_builds(page).get("riddle-" + version, [])
        return page.script("return !!navigator.serviceWorker.controller") and "riddle-1x-levels.data" in files and \
            "riddle.wasm" in files
    page.wait_for(kept, f"the service worker to keep build {version}")


# What the page downloads before its first screen is up: the page, the program, the font and
# the one art set; the sounds, the offline copy and the app manifest's icons come after.
FIRST_SCREEN_FILES = {"index.html", "riddle_page.js", "riddle_sound.js", "files.json", "riddle.wasm", "riddle.js",
                      "riddle.data", "riddle-1x-splash.data", "riddle-1x-splash.js", "riddle-1x-menu.data",
                      "riddle-1x-menu.js", "32.png"}


def check_first_screen_files(page):
    """The first visit downloads what the menu needs and nothing more before the menu is up;
    the sounds come once it waits for the player."""
    page.wait_for(lambda: page.script("return riddlePage.sounds.state === 'here'"), "the sounds")
    menu_frame = next(e["frame"] for e in page.read_console() if e["event"] == "scene" and
                      e.get("screen") == "MainMenuScene")
    asked = page.script("return riddlePage.sounds")
    check(asked["askedFrame"] > menu_frame,
          f"the sounds were asked for at game frame {asked['askedFrame']}, before the menu ({menu_frame})")
    timeline = page.script("return performance.getEntriesByType('resource').map(function (e) {"
                           " return [e.name.split('/').pop(), e.startTime]; })")
    before = {name for name, start in timeline if start < asked["askedMs"]} | {"index.html"}
    check(before == FIRST_SCREEN_FILES, f"before the menu was up the page fetched {sorted(before)}, "
          f"not {sorted(FIRST_SCREEN_FILES)}")
    after = [name for name, start in timeline if start >= asked["askedMs"]]
    check("riddle-sounds.data" in after, f"the sounds were not fetched after the menu: {after}")
    log(f"before the menu: {', '.join(sorted(before))}; after it: {', '.join(after)}")


def check_installable(page):
    """The page links its web app manifest once the game runs, and the manifest makes it an
    app: names, icons that are there, full screen, landscape, a theme colour."""
    manifest = page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1], link = document.querySelector('link[rel=manifest]');"
        "if (!link) { done(null); return; }"
        "fetch(link.href).then(function (r) { return r.json(); }).then(function (m) {"
        " return Promise.all(m.icons.map(function (i) { return fetch(new URL(i.src, link.href)).then(function (r) {"
        "  return r.ok; }); })).then(function (ok) { m.iconsThere = ok; done(m); }); });")
    check(manifest is not None, "the page links no web app manifest")
    for key, wanted in (("display", "fullscreen"), ("orientation", "landscape")):
        check(manifest.get(key) == wanted, f"the manifest's {key} is {manifest.get(key)!r}, not {wanted!r}")
    check(manifest.get("name") and manifest.get("short_name") and manifest.get("theme_color"),
          f"the manifest lacks a name, short name or theme colour: {manifest}")
    check(manifest["icons"] and all(manifest["iconsThere"]), f"the manifest's icons are not all there: {manifest}")


def check_offline(page, work):
    """With the server gone, a reload still reaches the menu, and level 2 is still open."""
    check_installable(page)
    version = page.script("return riddlePage.build.version")
    wait_until_kept(page, version)
    log(f"kept for offline play: build {version}: {', '.join(kept_builds(page)['riddle-' + version])}")
    port = page.url.rsplit(":", 1)[1].strip("/")
    page.stop_server()
    page.open(reload=True)
    page.run_frames(TO_MENU_FRAMES)
    page.click(*PLAY)
    page.run_frames(FADE_FRAMES)
    since = page.mark()
    page.click(*LEVEL_TWO)
    page.wait_event(since, "scene", screen="Level2")
    page.run_frames(FADE_FRAMES)
    page.screenshot(work / "browser-offline-level2.png")
    log("offline: the reload reached the menu and level 2 opened from the level select")
    page.start_server(int(port))


def check_new_build(opts, page, web_root):
    """A new build published over the old: the page reloads into it, and only its files are kept."""
    old = page.script("return riddlePage.build.version")
    with open(web_root / "riddle_page.js", "a") as f:
        f.write("// the next build\n")
    subprocess.run([sys.executable, opts.publish, "--worker", opts.worker, str(web_root)], check=True,
                   capture_output=True)
    new = json.loads((web_root / "files.json").read_text())["version"]
    check(new != old, "a changed file did not make a new build version")
    page.open(reload=True, started=False)
    page.wait_for(lambda: page.script("return !!(window.riddlePage && riddlePage.build.version === '%s' &&"
                                      " riddlePage.frames.started)" % new), f"the page to run build {new}", timeout=90)
    log(f"the page runs build {new}")
    page.wait_for(lambda: list(kept_builds(page)) == ["riddle-" + new], f"build {new}'s cache alone")
    wait_until_kept(page, new)
    log(f"new build {new} replaced {old}: caches now {list(kept_builds(page))}")


# Watches the page's full-screen calls, passing them on to the browser; window.refuseFullscreen
# makes the browser's refusal happen instead.
FULLSCREEN_WATCH = """
window.fullscreenCalls = [];
(function () {
  var request = Element.prototype.requestFullscreen, exit = Document.prototype.exitFullscreen;
  Element.prototype.requestFullscreen = function (options) {
    fullscreenCalls.push({call: 'request', root: this === document.documentElement, options: options || null});
    if (window.refuseFullscreen) return Promise.reject(new TypeError('Permissions check failed'));
    return request.call(this, options);
  };
  Document.prototype.exitFullscreen = function () {
    fullscreenCalls.push({call: 'exit'});
    return exit.call(this);
  };
  if (window.screen && screen.orientation && screen.orientation.lock) {
    var lock = screen.orientation.lock;
    screen.orientation.lock = function (orientation) {
      fullscreenCalls.push({call: 'lock', orientation: orientation});
      return lock.call(screen.orientation, orientation);
    };
  }
})();
"""


def check_fullscreen(page):
    """The full-screen button puts the whole page full screen and asks for landscape; pressed
    again it leaves full screen; a browser that refuses leaves the game playing as it was."""
    page.run_frames(TO_MENU_FRAMES)
    page.read_console()
    errors_before, warnings_before = len(page.console_errors), len(page.console_warnings)
    button = page.driver.find_element(By.ID, "fullscreen")
    check(page.visible("fullscreen"), "no full-screen button")
    calls = lambda: page.script("return fullscreenCalls")  # noqa: E731
    in_fullscreen = lambda: page.script("return document.fullscreenElement === document.documentElement")  # noqa: E731
    button.click()
    page.wait_for(lambda: any(c["call"] == "lock" for c in calls()), "the landscape request")
    check(calls()[0] == {"call": "request", "root": True, "options": {"navigationUI": "hide"}},
          f"the button asked for full screen as {calls()[0]}, not for the whole page")
    check(calls()[1] == {"call": "lock", "orientation": "landscape"}, f"then asked {calls()[1]}, not for landscape")
    page.wait_for(in_fullscreen, "the page to be full screen")
    page.run_frames(5)
    # A desktop browser refuses the lock; the page stays full screen and says nothing alarming.
    check(in_fullscreen(), "a refused landscape lock left full screen")
    button.click()
    page.wait_for(lambda: not page.script("return !!document.fullscreenElement"), "the page to leave full screen")
    check(calls()[-1] == {"call": "exit"}, f"the second press made {calls()[-1]}, not an exit")
    page.script("window.refuseFullscreen = true; fullscreenCalls.length = 0;")
    button.click()
    page.wait_for(lambda: len(calls()) > 0, "the refused request")
    page.run_frames(5)
    check([c["call"] for c in calls()] == ["request"], f"after a refusal the page went on to {calls()}")
    check(page.script("return document.activeElement === document.getElementById('canvas')"),
          "after the full-screen button the keys no longer reach the game")
    since = page.mark()
    page.click(*PLAY)
    page.wait_event(since, "scene", screen="LevelScene")
    page.read_console()
    said = page.console_errors[errors_before:] + page.console_warnings[warnings_before:]
    check(not said, "full screen refused: " + "; ".join(said))
    log("full screen: the whole page, landscape asked for (refused by the desktop browser, harmlessly), "
        "left again; a refused request leaves the game playing")


def hint_shown(page):
    return page.script("return getComputedStyle(document.getElementById('turn')).display !== 'none'")


def check_phone_shapes(page, work, level_one):
    """The same page on a phone held sideways (844x390 CSS pixels, three device pixels each,
    touch): the design keeps its shape with art beside it and level 1 is solved by touches;
    turned upright (390x844): the game letterboxed, the "turn your device" hint over the
    margin, and a touch on the open door still moves on; turned back, the hint goes."""
    log("a phone at 844x390 and 390x844, three device pixels per CSS pixel, by touch")
    page.set_screen(844, 390, 3, phone=True)
    # Three device pixels each way draw slowly on a software GL, more so on a busy machine.
    page.wait_for(lambda: page.drawing()["buffer"] == [2532, 1170], "the canvas to follow the phone", timeout=60)
    for screen in ("LevelScene", "MainMenuScene"):
        since = page.mark()
        page.press_escape()
        page.wait_event(since, "scene", screen=screen)
    drawing = page.drawing()
    check(drawing["buffer"] == [2532, 1170], f"the canvas draws {drawing['buffer']} pixels, not 2532x1170")
    page.device_screenshot(work / "browser-phone-landscape-menu.png")
    check(not hint_shown(page), "the turn-your-device hint shows in landscape")
    page.touch(*PLAY)
    page.run_frames(FADE_FRAMES)
    since = page.mark()
    page.touch(*LEVEL_ONE)
    page.wait_event(since, "scene", screen="Level1")
    play_script_taps(page, level_one, page.touch)
    page.device_screenshot(work / "browser-phone-landscape-solved.png")

    page.set_screen(390, 844, 3, phone=True)
    page.wait_for(lambda: page.drawing()["buffer"] == [1170, 2532], "the canvas to follow the upright screen")
    page.run_frames(5)
    check(hint_shown(page), "no turn-your-device hint in portrait")
    page.device_screenshot(work / "browser-phone-portrait-solved.png")
    since = page.mark()
    page.touch(*ADVANCE)
    page.wait_event(since, "scene", screen="Level2")
    page.set_screen(844, 390, 3, phone=True)
    page.run_frames(5)
    check(not hint_shown(page), "the hint stays once the phone is turned back")


def check_host_pages(page):
    game_tab = page.driver.current_window_handle
    for button, html in ((MORE, "more-games.html"), (PRIVACY, "privacy.html")):
        before = set(page.driver.window_handles)
        # The new tab hides the game's: it goes to the background until the tab is closed.
        page.click(*button, then_frames=0)
        page.wait_for(lambda: len(page.driver.window_handles) > len(before), f"a tab for {html}")
        (tab,) = set(page.driver.window_handles) - before
        page.driver.switch_to.window(tab)
        page.wait_for(lambda: page.driver.current_url.endswith("/assets/host/" + html), f"{html} in the new tab")
        check(page.driver.title.strip() != "", f"{html} has no title: not the host page")
        page.driver.close()
        page.driver.switch_to.window(game_tab)
        page.run_frames(10)


def check_background(page):
    """A hidden page stops the game's frames; shown again, they go on."""
    def set_hidden(hidden):
        page.script("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                    "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                    "document.dispatchEvent(new Event('visibilitychange'));"
                    % ("true" if hidden else "false", "hidden" if hidden else "visible"))
    set_hidden(True)
    stopped = page.game_frame()
    time.sleep(0.5)  # the browser's animation frames go on meanwhile: the page is not really hidden
    check(page.game_frame() == stopped, f"frames ran in the background ({stopped} -> {page.game_frame()})")
    set_hidden(False)
    page.run_frames(10)


# A browser without WebGL, as one with it turned off shows itself to a page: no WebGL
# constructor, and no WebGL context from a canvas.
NO_WEBGL = """
Object.defineProperty(window, 'WebGLRenderingContext', {value: undefined});
(function () {
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind) {
    return /webgl/.test(kind) ? null : getContext.apply(this, arguments);
  };
})();
"""


def check_without_webgl(opts, chrome, work):
    log("a browser without WebGL: the page says so and loads nothing")
    page = Page(opts.server, opts.web_root, opts.chromium, opts.chromedriver, None, driver=chrome)
    try:
        page.before_page_scripts(NO_WEBGL)
        page.open(started=False)
        page.wait_for(lambda: page.visible("no-webgl"), "the no-WebGL message")
        check(not page.visible("loading"), "the loading bar stays over the no-WebGL message")
        check(page.script("return typeof Module") == "undefined", "the game was loaded without WebGL")
        page.read_console()
        check(not page.console_errors, "console errors without WebGL: " + "; ".join(page.console_errors))
    finally:
        page.close()


def check_failures(opts, chrome, work):
    log("files missing from the server: a message naming each, and Try again once it is back; no JavaScript")
    web_root = work / "web-failing"
    shutil.copytree(opts.web_root, web_root)
    page = Page(opts.server, str(web_root), opts.chromium, opts.chromedriver, None, driver=chrome)
    try:
        # The program, the font and the splash's pictures hold the game's start; the menu's
        # pictures hold the splash's fade to the menu, the splash playing meanwhile.
        for name in ("riddle.wasm", "riddle.data", "riddle-1x-splash.data", "riddle-1x-menu.data"):
            first_frame_needs = name != "riddle-1x-menu.data"
            away = web_root / (name + ".away")
            os.rename(web_root / name, away)
            page.open("?events=1&offline=0", started=False)
            page.wait_for(lambda: page.visible("failed"), f"the message for a missing {name}")
            text = page.script("return document.getElementById('failed-text').textContent")
            check(name in text, f"the failure message does not name {name}: {text!r}")
            check(page.visible("try-again"), f"no Try again for a missing {name}")
            check(not page.visible("loading"), "the loading bar stays over the failure message")
            if first_frame_needs:
                check(page.game_frame() == 0, f"the game ran without {name}")
            else:
                page.wait_for(lambda: page.script("return riddlePage.art.waiting"), "the splash to wait for the menu")
                check(not any(e.get("screen") == "MainMenuScene" for e in page.read_console()),
                      "the menu came without its pictures")
                check(page.script("return document.getElementById('failed').classList.contains('banner')"),
                      "the message for the menu's pictures hides the game instead of standing at its foot")
            page.screenshot(work / f"failed-{name}.png")
            os.rename(away, web_root / name)
            since = page.mark()
            page.driver.find_element(By.ID, "try-again").click()
            if first_frame_needs:
                page.wait_for(lambda: page.script("return riddlePage.frames.started"), f"the game once {name} is back",
                              timeout=60)
            else:
                page.wait_event(since, "scene", screen="MainMenuScene")
                # The sounds come next: fetched before the next case takes them away.
                page.wait_for(lambda: page.script("return riddlePage.sounds.state === 'here'"), "the sounds")
            check(not page.visible("failed"), "the failure message stays once the game runs")
            log(f"missing {name}: said on the page ({text!r}); Try again went on once it was back")
        check_without_sounds(page, web_root)
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        page.driver.get(page.url + "index.html")

        def said():
            root = page.driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
            return page.driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": "noscript .panel p"})
        page.wait_for(lambda: said()["nodeId"] != 0, "the <noscript> message without JavaScript", timeout=5)
        page.device_screenshot(work / "failed-no-javascript.png")
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
    finally:
        page.close()


def check_without_sounds(page, web_root):
    """The sounds missing from the server: the game plays on, silent, with one quiet warning
    on the console and nothing over the game."""
    away = web_root / "riddle-sounds.data.away"
    os.rename(web_root / "riddle-sounds.data", away)
    try:
        page.open("?events=1&offline=0")
        warned_before = len(page.console_warnings)
        page.run_frames(TO_MENU_FRAMES)
        page.wait_for(lambda: page.script("return riddlePage.sounds.state === 'failed'"), "the sounds to fail")
        since = page.mark()
        page.click(*PLAY)
        page.wait_event(since, "scene", screen="LevelScene")
        page.read_console()
        said = [w for w in page.console_warnings[warned_before:] if "riddle-sounds.data" in w]
        check(len(said) == 1, f"the missing sounds are said {len(said)} times as a warning, not once: {said}")
        check(not page.visible("failed"), "the missing sounds stop the game with a message")
        page.wait_for(lambda: page.script("return riddleSound.pulls > 0"), "the page to pull the game's sound")
        check(page.script("return riddleSound.peak") == 0, "the page plays sound it has not got")
        log(f"missing sounds: the game plays on silent; the console says {said[0]!r}")
    finally:
        os.rename(away, web_root / "riddle-sounds.data")


def play_level_one_by_keys(page, work):
    """On the level select: Enter opens level 1; the wheel and the right button turn its first
    wheel on and back; the letters of the answer and Enter solve it and go on."""
    since = page.mark()
    page.press_keys(Keys.ENTER)
    page.wait_event(since, "scene", screen="Level1")
    page.run_frames(FADE_FRAMES)
    before = page.screenshot(work / "keys-level1.png")
    page.roll_wheel(*wheel(0), 1)
    rolled = page.screenshot(work / "keys-wheel-rolled.png")
    page.right_click(*wheel(0))
    back = page.screenshot(work / "keys-right-button.png")
    x, y = wheel(0)
    box = (x - 25, DESIGN_H - y - 30, x + 25, DESIGN_H - y + 30)
    turned, returned = before.mismatch(rolled, step=1, box=box), before.mismatch(back, step=1, box=box)
    log(f"the wheel rolled one notch changes {100 * turned:.1f} % of the first wheel's pixels; the right button "
        f"after it leaves {100 * returned:.2f} % different from before")
    check(turned > 0.02, "a roll of the mouse wheel over a wheel did not turn it")
    check(returned < turned / 10, "the right button did not turn the wheel back")
    menus = page.script("return menusAsked")
    check(menus == [True], f"the right button's context menu was not kept from showing: {menus}")
    check(INITIAL[0] != ANSWER[0], "the first wheel must need turning")
    page.press_keys(*ANSWER.lower())
    page.run_frames(SETTLE_FRAMES)
    page.screenshot(work / "keys-solved.png")
    since = page.mark()
    page.press_keys(Keys.ENTER)
    page.wait_event(since, "scene", screen="Level2")


# The levels' pictures held on their way until the test lets them go (window.levelsHeld), as
# on a slow line: the player is on the menu before they are here.
HOLD_LEVELS = """
window.levelsHeld = true;
(function () {
  var fetchNow = window.fetch.bind(window);
  window.fetch = function (url, options) {
    if (!/riddle-1x-levels\\.data$/.test(String(url))) return fetchNow(url, options);
    return new Promise(function (resolve) {
      (function wait() {
        if (window.levelsHeld) setTimeout(wait, 20);
        else resolve(fetchNow(url, options));
      })();
    });
  };
})();
"""


def check_play_waits_for_the_levels(page, work):
    """Play pressed on the menu before the levels' pictures are here: the menu stays, the
    loading bar at its foot, and the level select comes once they land, whole."""
    since = page.mark()
    page.click(*PLAY)
    page.wait_for(lambda: page.script("return riddlePage.art.waiting"), "the game to wait for the levels' pictures")
    check(page.visible("loading"), "no loading bar while the game waits for the levels' pictures")
    check(page.script("return document.getElementById('loading').classList.contains('banner')"),
          "the loading bar covers the game instead of standing at its foot")
    page.run_frames(30)
    check(not any(e["event"] == "transition" for e in page.read_console()[since:]),
          "the level select began before its pictures were here")
    page.device_screenshot(work / "browser-waiting-for-levels.png")
    page.script("window.levelsHeld = false")
    page.wait_event(since, "scene", screen="LevelScene")
    check(not page.visible("loading"), "the loading bar stays once the level select is here")
    page.device_screenshot(work / "browser-levels-after-wait.png")
    page.read_console()
    missing = [w for w in page.console_warnings if "cannot load" in w]
    check(not missing, "pictures missing on the way to the level select: " + "; ".join(missing))
    log("Play before the levels' pictures: the menu waited with its loading bar, then the level select came whole")


def check_without_indexeddb(opts, chrome, work):
    log("a browser without IndexedDB or AudioWorklet: the game plays, progress in memory, said once on the "
        "console, sound through the older ScriptProcessorNode")
    page = Page(opts.server, opts.web_root, opts.chromium, opts.chromedriver, None, driver=chrome)
    try:
        page.before_page_scripts("Object.defineProperty(window, 'indexedDB', {value: undefined});")
        page.before_page_scripts("Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', {value: undefined});")
        page.before_page_scripts("window.menusAsked = []; window.addEventListener('contextmenu', function (e) {"
                                 " menusAsked.push(e.defaultPrevented); });")
        page.before_page_scripts(HOLD_LEVELS)
        page.open()
        page.run_frames(TO_MENU_FRAMES)
        check_play_waits_for_the_levels(page, work)
        check(not page.script("return riddlePage.storage.persistent"), "the page claims IndexedDB it does not have")
        page.run_frames(FADE_FRAMES)
        play_level_one_by_keys(page, work)
        check_sound_started(page, "script-processor")
        check_background(page)
        said = [line for line in page.console if "IndexedDB" in line]
        check(len(said) == 1, f"the missing IndexedDB is said {len(said)} times on the console, not once")
        check(not page.console_errors, "console errors without IndexedDB: " + "; ".join(page.console_errors))
    finally:
        page.close()


def run():
    opts = args()
    work = Path(opts.work) if opts.work else Path(tempfile.mkdtemp(prefix="riddle-browser-"))
    # Every run starts as a first visit: no progress, no browser profile from an earlier run.
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    level_one = f"wait 1.1\n{solve_taps()}wait 0.5\n"
    native_script = (f"wait 4.5\nscreenshot {work / 'native-menu.png'}\n"
                     f"tap {PLAY[0]} {PLAY[1]}\nwait 1.1\ntap {LEVEL_ONE[0]} {LEVEL_ONE[1]}\n{level_one}"
                     f"screenshot {work / 'native-solved.png'}\ntap {ADVANCE[0]} {ADVANCE[1]}\nwait 1.1\n")
    native = run_headless(opts.riddle, native_script, opts.source_assets, work / "native-data")
    run_headless(opts.riddle, f"wait 4.5\nscreenshot {work / 'native-menu-2x.png'}\n", opts.source_assets,
                 work / "native-data-2x", ("--scale", "2"))
    menus = {1: work / "native-menu.png", 2: work / "native-menu-2x.png"}
    # A copy, so a new build can be published over it.
    web_root = work / "web"
    shutil.copytree(opts.web_root, web_root)
    chrome = start_chromium(opts.chromium, opts.chromedriver, work / "profile")
    page = Page(opts.server, str(web_root), opts.chromium, opts.chromedriver, None, driver=chrome)
    try:
        page.before_page_scripts(FULLSCREEN_WATCH)
        log("first visit: to level 1, solved, and on to level 2")
        page.before_page_scripts(FRAME_TIMES)
        page.open()
        page.run_frames(TO_MENU_FRAMES)
        check_frames_asked(page, native)
        check(page.script("return window.riddleSound.context === null"),
              "an AudioContext was made before the player's first click or key")
        check_first_screen_files(page)
        menu = page.screenshot(work / "browser-menu.png")
        downloaded = check_drawing(page, 1, work / "browser-menu-dpr1.png", menus)
        check(art_sets(downloaded) == ["1x"], f"at 1x the page downloaded {downloaded}, not the 1x set alone")
        solved = play_level_one(page, level_one, work / "browser-solved.png")
        check_sound_started(page)
        check_story(page, native)
        check(not page.console_warnings, "console warnings in a normal session: " + "; ".join(page.console_warnings))
        for notice in page.browser_notices:
            log(f"the browser's own notice: {notice}")
        deprecated = [n for n in page.browser_notices if n.startswith("deprecation")]
        check(not deprecated, "the page uses what the browser deprecates: " + "; ".join(deprecated))
        check_offline(page, work)

        log("reload: the host pages open in new tabs, and level 2 is open from the level select")
        page.open(reload=True)
        check(page.script("return riddlePage.storage.persistent"), "the data directory is not kept in IndexedDB")
        page.run_frames(TO_MENU_FRAMES)
        check_host_pages(page)
        page.click(*PLAY)
        page.run_frames(FADE_FRAMES)
        since = page.mark()
        page.click(*LEVEL_TWO)
        page.wait_event(since, "scene", screen="Level2")

        log("Escape back to the menu and once more there: the closing overlay, then Play again")
        for screen in ("LevelScene", "MainMenuScene"):
            since = page.mark()
            page.press_escape()
            page.wait_event(since, "scene", screen=screen)
        since = page.mark()
        page.press_escape()
        page.wait_event(since, "host", **{"class": "AppActivity", "method": "closeApp"})
        page.wait_for(lambda: page.visible("closing"), "the closing overlay")
        since = page.mark()
        page.driver.find_element(By.ID, "play-again").click()
        page.wait_for(lambda: not page.visible("closing"), "the overlay to go")
        page.wait_event(since, "scene", screen="SplashScene")
        log("Play again started the game anew")
        check_new_build(opts, page, web_root)
        check_fullscreen(page)
        page.read_console()
        check(not page.console_errors, "console errors: " + "; ".join(page.console_errors))
        page.close()
        check_pixel_ratio(opts, chrome, work, level_one, native, menus)
        check_without_webgl(opts, chrome, work)
        check_failures(opts, chrome, work)
        check_without_indexeddb(opts, chrome, work)
    finally:
        if page.server.poll() is None:
            page.stop_server()
        chrome.quit()
    compare("main menu", menu, Image.load(work / "native-menu.png"))
    compare("solved level 1", solved, Image.load(work / "native-solved.png"))


if __name__ == "__main__":
    main(run)
