#!/usr/bin/python3
"""The web build in a real browser: headless Chromium, software WebGL 2, a phone-shaped touch
screen (915x412 landscape at device scale 2.6).

  1. A fresh profile: the splash gives way to the main menu at frame 180, drawn at the phone's
     size; nothing is completed yet; a tap (touch events, nothing else) on "Rate the game" starts
     the sound and opens the store in a new tab; taps on Play and Level 1 open level 1 through
     the loading screen.
  2. The level 1 scripted player (?scene=1&bot=level1) wins the level; a screenshot of level 1.
  3. After a reload with the same profile the game reads "CompletedLevels" 1 from the browser's
     storage; turned upright and back, the game draws at the page's new size.

Screenshots go to --out (build/web/test-output). Exit code 77 (skipped) when the page is not built.
  --measure-level N   instead: frame times of level N with its scripted player (uncapped frames)
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PHONE = {"width": 915, "height": 412, "pixelRatio": 2.6, "touch": True}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/156.0.0.0 Mobile Safari/537.36")


class Failure(Exception):
    pass


def serve(site):
    """A stock static server for the page, on a free local port."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def browser(profile, uncapped=False):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--user-data-dir=" + profile, "--disable-dev-shm-usage", "--mute-audio"]:
        options.add_argument(flag)
    if uncapped:
        options.add_argument("--disable-gpu-vsync")
        options.add_argument("--disable-frame-rate-limit")
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE, "userAgent": PHONE_AGENT})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(120)
    return driver


class Page:
    """The game's page in the browser, read through the hooks web/page.js and the game export."""

    def __init__(self, driver, url):
        self.driver = driver
        self.lines = []
        driver.get(url)
        self.wait(lambda: self.js("return typeof Module !== 'undefined' && Module.calledRun === true"),
                  120, "the game did not start")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def poll(self):
        new = self.js("return Module.quillmoorLog.slice(arguments[0])", len(self.lines)) or []
        for line in new:
            print("  page:", line)
        self.lines += new
        return new

    def exit_code(self):
        return self.js("return Module.quillmoorExitCode")

    def wait(self, done, seconds, why):
        end = time.time() + seconds
        while time.time() < end:
            if done():
                return
            time.sleep(0.25)
        raise Failure(why)

    def wait_line(self, part, seconds, on_the_way=None):
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            for line in self.lines:
                if part in line:
                    return line
            if self.exit_code() is not None:
                raise Failure("the run ended (exit code %s) before %r" % (self.exit_code(), part))
            if on_the_way:
                on_the_way()
            time.sleep(0.2)
        raise Failure("no line with %r within %d s" % (part, seconds))

    def setting(self, key):
        return self.js("return Module.ccall('quillmoor_setting_int', 'number', ['string'], [arguments[0]])", key)

    def target(self, name):
        text = self.js("return Module.ccall('quillmoor_tap_target', 'string', ['string'], [arguments[0]])", name)
        return tuple(float(v) for v in text.split()) if text else None

    def tap(self, x, y):
        """A finger down and up, as the touch screen sends it (no mouse events)."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.12)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.3)

    def close_ad(self):
        """Taps an open full-screen ad's close button, as a player would."""
        close = self.target("ad-close")
        if close:
            print("  test: tapping the ad's close button at %.0f,%.0f" % close)
            self.tap(*close)

    def tap_button(self, name, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            self.close_ad()
            where = self.target(name)
            if where:
                print("  test: tapping %s at %.0f,%.0f" % ((name,) + where))
                self.tap(*where)
                return
            time.sleep(0.25)
        raise Failure("button %s was not shown within %d s" % (name, seconds))

    def screenshot(self, path):
        png = self.driver.get_screenshot_as_png()
        with open(path, "wb") as f:
            f.write(png)
        check_picture(path)
        print("  test: screenshot", path)


def check_picture(path):
    """A real picture: many colours, and no single colour covering nearly all of it."""
    from PIL import Image

    image = Image.open(path).convert("RGB")
    w, h = image.size
    if (w, h) != (round(PHONE["width"] * PHONE["pixelRatio"]), round(PHONE["height"] * PHONE["pixelRatio"])):
        raise Failure("%s is %dx%d, not the phone's screen" % (path, w, h))
    small = image.resize((w // 4, h // 4))
    colours = small.getcolors(maxcolors=1 << 20)
    commonest = max(count for count, _ in colours)
    total = small.size[0] * small.size[1]
    if len(colours) < 200 or commonest > 0.9 * total:
        raise Failure("%s is no real picture: %d colours, the commonest on %.0f%%" %
                      (path, len(colours), 100.0 * commonest / total))


def play(base, out):
    profile = tempfile.mkdtemp(prefix="quillmoor-web-profile-")
    driver = browser(profile)
    try:
        print("test: a fresh profile: splash, main menu at frame 180, by touch into level 1")
        page = Page(driver, base + "/index.html?trace")
        line = page.wait_line('scene "MainMenu" loaded at frame', 90)
        if not line.endswith("at frame 180"):
            raise Failure("the main menu came at the wrong frame: " + line)
        size = page.js("return [Module.canvas.width, Module.canvas.height]")
        if size != [PHONE["width"], PHONE["height"]]:
            raise Failure("the game draws %s, not the phone's %dx%d" % (size, PHONE["width"], PHONE["height"]))
        if page.setting("CompletedLevels") != 0:
            raise Failure("a fresh profile already has completed levels")
        time.sleep(1.5)
        page.close_ad()
        time.sleep(0.5)
        page.screenshot(os.path.join(out, "main-menu.png"))
        before = page.js("return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
        game_tab = driver.current_window_handle
        page.tap_button("RateButton", 10)
        page.wait(lambda: page.js("return Module.SDL2.audioContext.state") == "running", 5,
                  "the sound did not start with the first tap")
        print("  test: sound was %s before the first tap, running after it" % before)
        page.wait(lambda: len(driver.window_handles) == 2, 10, "the store link opened no new tab")
        page.wait_line("platform: open url https://quillmoor.example/store/quillmoor in a new tab", 5)
        driver.switch_to.window([h for h in driver.window_handles if h != game_tab][0])
        store = driver.current_url
        driver.close()
        driver.switch_to.window(game_tab)
        if store != "https://quillmoor.example/store/quillmoor":
            raise Failure("the store link's tab shows " + store)
        print("  test: the store link opened a new tab at", store)
        page.tap_button("PlayButton", 30)
        page.tap_button("Level1", 30)
        page.wait_line('scene "Loading" loaded', 10)
        page.wait_line('scene "1" loaded', 120, on_the_way=page.close_ad)

        print("test: the level 1 scripted player wins")
        page = Page(driver, base + "/index.html?trace&scene=1&bot=level1")
        page.wait_line('scene "1" loaded', 30)
        time.sleep(6)  # past the level's opening text
        page.screenshot(os.path.join(out, "level1.png"))
        page.wait(lambda: page.poll() is not None and page.exit_code() is not None, 600,
                  "the scripted player did not finish")
        page.poll()
        if page.exit_code() != 0:
            raise Failure("the level 1 run ended with exit code %s" % page.exit_code())
        if not any("all" in l and "steps held" in l for l in page.lines):
            raise Failure("no line says the bot's steps all held")
        page.wait(lambda: page.js("return Module.quillmoorSaves > 0 && !Module.quillmoorSaving()"), 30,
                  "the settings never reached the browser storage")

        print("test: after a reload the game reads its progress from the browser storage")
        page = Page(driver, base + "/index.html?trace")
        page.wait_line('scene "', 30)
        completed = page.setting("CompletedLevels")
        if completed != 1:
            raise Failure("CompletedLevels is %s after the reload, not 1" % completed)

        print("test: the phone turned upright and back: the game follows the page's size")
        for w, h in [(PHONE["height"], PHONE["width"]), (PHONE["width"], PHONE["height"])]:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": w, "height": h, "deviceScaleFactor": PHONE["pixelRatio"],
                                    "mobile": True})
            page.wait(lambda: page.js("return [Module.canvas.width, Module.canvas.height]") == [w, h], 10,
                      "the canvas did not follow the page to %dx%d" % (w, h))
        page.wait_line('scene "MainMenu" loaded at frame 180', 30)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def measure(base, level, seconds, uncapped, extra=""):
    """Frame intervals of level N as the browser delivers them."""
    profile = tempfile.mkdtemp(prefix="quillmoor-web-profile-")
    driver = browser(profile, uncapped=uncapped)
    try:
        page = Page(driver, base + "/index.html?trace&scene=%d&bot=level%d%s" % (level, level, extra))
        page.wait_line('scene "%d" loaded' % level, 60)
        time.sleep(2)
        # Frame starts as the browser delivers them, and the time the game's frame callback takes
        # (emscripten's main loop calls the pre/post hooks around it).
        frames, calls = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const times = [], calls = [];
            let start = 0;
            Module.preMainLoop = () => { start = performance.now(); };
            Module.postMainLoop = () => { calls.push(performance.now() - start); };
            const end = performance.now() + arguments[0] * 1000;
            function tick(t) { times.push(t); if (t < end) requestAnimationFrame(tick); else done([times, calls]); }
            requestAnimationFrame(tick);
        """, seconds)
        calls.sort()
        print("  game frame callback: median %.1f ms, mean %.1f ms" % (calls[len(calls) // 2], sum(calls) / len(calls)))
        gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
        mean = sum(gaps) / len(gaps)
        print("  slowest:", [round(g) for g in gaps[-8:]])
        result = {"level": level, "uncapped": uncapped, "frames": len(gaps), "mean_ms": round(mean, 2),
                  "median_ms": round(gaps[len(gaps) // 2], 2), "p95_ms": round(gaps[int(len(gaps) * 0.95)], 2),
                  "callback_median_ms": round(calls[len(calls) // 2], 2)}
        print(json.dumps(result))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build/web/site"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build/web/test-output"))
    parser.add_argument("--measure-level", type=int)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--capped", action="store_true", help="with the display's frame rate limit")
    parser.add_argument("--render-scale", help="resolution factor of the 3D view while measuring")
    a = parser.parse_args()
    if not os.path.exists(os.path.join(a.site, "index.html")):
        print("skipped: no web build in %s (cmake --preset web && cmake --build --preset web)" % a.site)
        return 77
    os.makedirs(a.out, exist_ok=True)
    server = serve(a.site)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    try:
        if a.measure_level:
            measure(base, a.measure_level, a.seconds, not a.capped,
                    "&render-scale=" + a.render_scale if a.render_scale else "")
        else:
            play(base, a.out)
            print("test: passed")
    except Failure as e:
        print("test: FAILED:", e)
        return 1
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
