# SPDX-License-Identifier: MIT
"""Debian's headless Chromium, driven through its DevTools protocol, for the web build's tests.

`Site` serves the built site on 127.0.0.1 (scripts/serve-site.py); `Chromium` starts a browser of
its own (its own profile folder, a free debugging port) and drives one page of it: navigation,
input through Input.dispatchMouseEvent as a person's mouse gives it, screenshots of what the page
shows, and what the page reports (script errors, the addresses it loads).
"""

import base64
import io
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


class Site:
    """The site served on a free port of 127.0.0.1 until close()."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(SOURCE, "scripts", "serve-site.py"), folder, "0"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise RuntimeError("the site's server did not start")

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.process.stdout.close()


def chromium_path():
    """Chromium from the setting ZIRKELTON_CHROMIUM, else the first on PATH."""
    found = os.environ.get("ZIRKELTON_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("no chromium on PATH (make test-web installs Debian's)")
    return found


class Chromium:
    """One headless browser with one page, at a device pixel ratio."""

    def __init__(self, ratio=1, width=500, height=400):
        self.profile = tempfile.mkdtemp(prefix="zirkelton-chromium-")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-features=Translate,MediaRouter",
                 "--force-color-profile=srgb", "--hide-scrollbars", "--remote-debugging-port=0",
                 f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                 f"--force-device-scale-factor={ratio}"]
        # Chromium will not start as root without it; the project's users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([chromium_path(), *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port = self._port()
        pages = []
        for _ in range(100):
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
                pages = [target for target in json.load(answer) if target["type"] == "page"]
            if pages:
                break
            time.sleep(0.05)
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0
        self.errors = []     # script errors and error messages of the console
        self.addresses = []  # every address the page asked for
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.send(f"{domain}.enable")

    def _port(self):
        active = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(200):
            if os.path.exists(active):
                with open(active) as file:
                    lines = file.read().split()
                if lines:
                    return int(lines[0])
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its debugging port")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description") or details.get("text"))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(params["entry"]["text"])
        elif method == "Runtime.consoleAPICalled" and params["type"] == "error":
            self.errors.append(" ".join(str(arg.get("value", arg.get("description"))) for arg in params["args"]))
        elif method == "Network.requestWillBeSent":
            self.addresses.append(params["request"]["url"])

    def send(self, method, **params):
        """Calls one method and returns its result; the events that come meanwhile are noted."""
        self.next_id += 1
        asked = self.next_id
        self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == asked:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note(message)

    def evaluate(self, expression):
        """The value of a script expression in the page, awaited if it is a promise."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {expression}")

    def open(self, address):
        """Navigates, and waits until the program has drawn its window."""
        self.send("Page.navigate", url=address)
        self.wait_for("document.readyState === 'complete' && !!document.querySelector('#zirkelton') && "
                      "document.querySelectorAll('#zirkelton canvas').length > 0 && "
                      "document.querySelector('#zirkelton input[type=text]') !== null")
        self._find_window()

    # Input, at positions of the window's client area (pixels), through the browser's own input.
    def _mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        self.send("Input.dispatchMouseEvent", type=kind, x=self.origin[0] + x, y=self.origin[1] + y,
                  button=button, buttons=buttons, clickCount=clicks)

    BUTTON_BITS = {"none": 0, "left": 1, "right": 2, "middle": 4}

    def move(self, x, y, held="none"):
        self._mouse("mouseMoved", x, y, held, self.BUTTON_BITS[held])

    def press(self, x, y, button="left"):
        self._mouse("mousePressed", x, y, button, self.BUTTON_BITS[button], 1)

    def release(self, x, y, button="left"):
        self._mouse("mouseReleased", x, y, button, 0, 1)

    def click(self, x, y):
        self.move(x, y)
        self.press(x, y)
        self.release(x, y)

    def key(self, key):
        """A key pressed and released, by its DOM name ("ArrowDown")."""
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                      windowsVirtualKeyCode={"ArrowDown": 40, "ArrowUp": 38, "Tab": 9}[key])

    def type_text(self, text):
        self.send("Input.insertText", text=text)

    def settle(self):
        """Waits until the page has shown what the input so far changed: two frames later."""
        self.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def screenshot(self):
        """What the page shows of the window, as an RGB image in device pixels."""
        self.settle()
        ratio = self.evaluate("devicePixelRatio")
        # The whole page, cut here: the protocol's clip rounds to whole CSS pixels, and the window
        # stands on whole device pixels only.
        shot = self.send("Page.captureScreenshot", format="png", fromSurface=True)
        page = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        left, top = round(self.origin[0] * ratio), round(self.origin[1] * ratio)
        return page.crop((left, top, left + round(300 * ratio), top + round(200 * ratio)))

    def set_ratio(self, ratio):
        """The page's device pixel ratio, as a zoom or another screen would change it."""
        self.send("Emulation.setDeviceMetricsOverride", width=0, height=0, deviceScaleFactor=ratio, mobile=False)
        self.wait_for(f"devicePixelRatio === {ratio}")
        if self.evaluate("!!document.querySelector('#zirkelton')"):
            # Headless Chromium tells no media query of an emulated ratio, so the page's listener
            # never hears of it: the page is handed the change as that listener hands it on.
            self.evaluate("ZirkeltonPage.centre(); _ZirkeltonScreenChanged(); 0")
            self.settle()
            self._find_window()

    def _find_window(self):
        self.origin = self.evaluate("(() => { const r = zirkelton.getBoundingClientRect(); return [r.left, r.top]; })()")
