"""The game's page served on 127.0.0.1 and opened in headless Chromium, with what a tester
does to it: real clicks and keys, waits on the game's frames and events, screenshots."""

import base64
import json
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "desktop"))
from xsession import DESIGN_H, DESIGN_W, Failure, Image, design_area  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def start_chromium(chromium, chromedriver, profile, extra_args=()):
    """Headless Chromium on SwiftShader's WebGL, its console kept, for one Page or several."""
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for a in ("--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
              "--disable-dev-shm-usage", f"--user-data-dir={profile}", "--window-size=1000,800", *extra_args):
        options.add_argument(a)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(chromedriver), options=options)


class Page:
    """The game's page served on 127.0.0.1 and opened in headless Chromium. Given a `driver`
    (start_chromium), the page uses that browser and leaves it running when it closes: each
    page has a server, and so an origin, of its own, with storage, service worker and caches
    of its own, as a first visit has."""

    def __init__(self, server, web_root, chromium, chromedriver, profile, extra_args=(), pixel_ratio=1, driver=None):
        self.server_script, self.web_root = server, web_root
        self.start_server(0)
        self.owns_driver = driver is None
        self.driver = driver or start_chromium(chromium, chromedriver, profile, extra_args)
        self.page_scripts = []
        if not self.owns_driver:
            self.driver.get_log("browser")  # what an earlier page said
        # The canvas box is the design size in CSS pixels, `pixel_ratio` device pixels each way.
        self.set_screen(DESIGN_W, DESIGN_H, pixel_ratio)
        self.events, self.console_errors, self.console_warnings, self.console = [], [], [], []
        self.browser_notices = []

    def start_server(self, port):
        """Serves the web root on `port` (0: a free one), as a host that comes back online."""
        self.server = subprocess.Popen([sys.executable, self.server_script, "--quiet", "--port", str(port),
                                        self.web_root], stdout=subprocess.PIPE, text=True)
        self.url = re.search(r"http://\S+", self.server.stdout.readline()).group(0)

    def stop_server(self):
        """Stops serving: the page's host is gone, as when the player is offline."""
        self.server.terminate()
        self.server.wait(timeout=10)

    def set_screen(self, width, height, pixel_ratio, phone=False):
        """The page's box in CSS pixels and the device pixels per CSS pixel, as on another screen;
        a `phone` screen takes touches and reports its orientation from its shape."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": pixel_ratio,
                                     "mobile": phone,
                                     "screenOrientation": {"type": "portraitPrimary" if height > width
                                                           else "landscapePrimary", "angle": 0}})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5})
        self.css_size = (width, height)

    def touch(self, x, y, times=1, then_frames=1):
        """Real touches (a finger down and up, `times` over) at design point (x, y), where the
        game's fit puts it in the page's box, then `then_frames` game frames."""
        ax, ay, aw, ah = design_area(*self.css_size)
        at = {"x": ax + x * aw / DESIGN_W, "y": ay + (DESIGN_H - y) * ah / DESIGN_H}
        for _ in range(times):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [at]})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.run_frames(then_frames)

    def close(self):
        if self.owns_driver:
            self.driver.quit()
        else:
            # The browser goes on for the next page as it came: one tab, no script of this page's.
            for ident in self.page_scripts:
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": ident})
            self.driver.get("about:blank")
        if self.server.poll() is None:
            self.stop_server()

    def open(self, path="?events=1", reload=False, started=True):
        self.read_console()
        self.events = []
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url + path)
        if not started:
            return
        self.wait_for(lambda: self.script("return !!(window.riddlePage && riddlePage.frames.started)"),
                      "the game to start", timeout=60)

    def before_page_scripts(self, code):
        """Runs `code` in every page opened from now on, before the page's own scripts."""
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": code})
        self.page_scripts.append(added["identifier"])

    def script(self, code):
        return self.driver.execute_script(code)

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            self.console.append(entry["message"])
            if entry["level"] == "SEVERE":
                self.console_errors.append(entry["message"])
            elif entry["level"] == "WARNING" and entry.get("source") == "console-api":
                # The page's own warnings; the browser's notices of deprecated APIs are its own.
                self.console_warnings.append(entry["message"])
            elif entry["level"] == "WARNING":
                self.browser_notices.append(f'{entry.get("source")}: {entry["message"]}')
            m = re.match(r'^\S+ \d+:\d+ (".*")$', entry["message"])
            if m:
                line = json.loads(m.group(1))
                if line.startswith("{"):
                    self.events.append(json.loads(line))
        return self.events

    def wait_for(self, condition, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}")

    def game_frame(self):
        return self.script("return riddlePage.frames.game")

    def is_at_rest(self):
        return self.script("return !!Module._riddle_is_at_rest()")

    def run_frames(self, n, timeout=30):
        """Lets n game frames pass; a game at rest runs none (nothing would change), so
        coming to rest ends the wait too."""
        target = self.game_frame() + n
        self.wait_for(lambda: self.game_frame() >= target or self.is_at_rest(), f"{n} game frames",
                      timeout=timeout)

    def run_animation_frames(self, n, timeout=30):
        """Lets n of the browser's animation frames pass, at rest or not: what the page polls
        (gamepads) is read once an animation frame."""
        target = self.script("return riddlePage.frames.animation") + n
        self.wait_for(lambda: self.script("return riddlePage.frames.animation") >= target,
                      f"{n} animation frames", timeout=timeout)

    def mark(self):
        """Where the events read so far end, for waiting on what comes after."""
        return len(self.read_console())

    def wait_event(self, since, name, **fields):
        def seen():
            return any(e["event"] == name and all(e.get(k) == v for k, v in fields.items())
                       for e in self.read_console()[since:])
        self.wait_for(seen, f"event {name} {fields}")

    def click(self, x, y, times=1, then_frames=1):
        """Real mouse clicks at design point (x, y) (origin bottom-left), two frames apart,
        then `then_frames` game frames."""
        canvas = self.driver.find_element(By.ID, "canvas")
        actions = ActionChains(self.driver).move_to_element_with_offset(
            canvas, round(x - DESIGN_W / 2), round(DESIGN_H / 2 - y))
        for _ in range(times):
            actions.click().pause(2 / 60)
        actions.perform()
        self.run_frames(then_frames)

    def press_escape(self):
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()

    def press_keys(self, *keys, then_frames=2):
        """Real key presses, each let go before the next, a game frame or more apart."""
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()
            self.run_frames(then_frames)

    def roll_wheel(self, x, y, notches):
        """The mouse wheel rolled `notches` notches (positive: down, towards the player) at
        design point (x, y), one wheel event a notch, as a mouse sends them."""
        for _ in range(abs(notches)):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": x, "y": DESIGN_H - y, "deltaX": 0, "deltaY": 100 if notches > 0 else -100})
            self.run_frames(2)

    def right_click(self, x, y):
        """A real right-button click at design point (x, y)."""
        canvas = self.driver.find_element(By.ID, "canvas")
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, round(x - DESIGN_W / 2), round(DESIGN_H / 2 - y)).context_click().perform()
        self.run_frames(2)

    def visible(self, element_id):
        return self.script(f"return !document.getElementById('{element_id}').hidden")

    def device_screenshot(self, path):
        """What the page shows, in device pixels, written to `path` as it is."""
        data = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        Path(path).write_bytes(base64.b64decode(data))

    def drawing(self):
        """The canvas's drawing buffer size, the art set the game draws from and the bundles of
        art sets the page downloaded (each set's parts), in order."""
        return self.script("var c = document.getElementById('canvas');"
                           "return {buffer: [c.width, c.height], scale: riddlePage.art.scale,"
                           " downloaded: performance.getEntriesByType('resource').map(function (e) {"
                           "  return e.name.split('/').pop(); }).filter(function (n) {"
                           "  return /^riddle-\\dx-[a-z]+\\.data$/.test(n); })}")

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))
        return Image.load(path)
