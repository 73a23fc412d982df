# SPDX-License-Identifier: MIT
"""Figures of the web build: the site's size, the time from navigation to the wheel drawn, and the
cost of one drag move in the page.

    web_page.py SITE RESULTS_DIR

Writes RESULTS_DIR/web.md, the table for the README. Headless Debian Chromium at ratio 1, served
from 127.0.0.1 (tests/web/chromium.py); each time figure is the median of its runs, with the
smallest and the largest.
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Chromium, Site  # noqa: E402

RUNS = int(os.environ.get("RUNS", "10"))
MOVES = 2000

# Notes the moment the wheel's canvas first gets its picture, in milliseconds from the start of
# the navigation: the backend sets the canvas's size right before it puts the pixels, in the same
# task, so the page shows the wheel at the next frame.
WATCH_WHEEL = """
new MutationObserver((changes, observer) => {
  const canvas = document.querySelector('#zirkelton canvas');
  if (canvas && canvas.width > 0) { window.zirkeltonWheelDrawn = performance.now(); observer.disconnect(); }
}).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['width']});
"""

# A drag's moves handed to the page's own listener as the browser hands them: around the wheel,
# one degree a move, every one reported (no two alike). What one costs, in microseconds.
DRAG_MOVES = """(() => {
  const box = zirkelton.getBoundingClientRect();
  const start = performance.now();
  for (let i = 0; i < %d; ++i) {
    const a = i * Math.PI / 180;
    zirkelton.dispatchEvent(new PointerEvent('pointermove', {bubbles: true, button: -1, buttons: 1, pointerId: 1,
      clientX: box.left + 100 + 80 * Math.cos(a), clientY: box.top + 100 + 80 * Math.sin(a)}));
  }
  return (performance.now() - start) * 1000 / %d;
})()""" % (MOVES, MOVES)


# A harmony button chosen as a click chooses it (its own click event).
CHOOSE = """[...zirkelton.querySelectorAll('label')].find(l => l.textContent === %r).querySelector('input').click()"""


def wheel_drawn(browser, site):
    """Milliseconds from the start of a navigation to the wheel drawn (watched by WATCH_WHEEL)."""
    browser.open(site.address)
    browser.wait_for("window.zirkeltonWheelDrawn !== undefined")
    return browser.evaluate("window.zirkeltonWheelDrawn")


def site_size(folder):
    plain = packed = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        plain += len(data)
        packed += len(gzip.compress(data, 9))
    return plain, packed


def spread(values, unit, digits=1):
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f}, {len(values)} runs)")


def main():
    folder, results = sys.argv[1], sys.argv[2]
    os.makedirs(results, exist_ok=True)
    plain, packed = site_size(folder)
    wasm = os.path.getsize(os.path.join(folder, "zirkelton.wasm"))

    site = Site(folder)
    # First loads, each in a browser of its own with an empty profile: nothing cached, no worker.
    first = []
    try:
        for _ in range(RUNS):
            fresh = Chromium()
            try:
                fresh.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_WHEEL)
                first.append(wheel_drawn(fresh, site))
            finally:
                fresh.close()
    except BaseException:
        site.close()
        raise
    browser = Chromium()
    try:
        # Later loads, of a site loaded before.
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_WHEEL)
        later = [wheel_drawn(browser, site) for _ in range(RUNS + 1)][1:]

        moves = {"Komplement.": [], "3-2": []}
        for scheme, runs in moves.items():
            for _ in range(RUNS):
                browser.open(site.address)
                browser.evaluate(CHOOSE % scheme)
                browser.move(190, 100)
                browser.press(190, 100)
                runs.append(browser.evaluate(DRAG_MOVES))
                browser.release(150, 150)
        if browser.errors:
            raise RuntimeError(f"script errors: {browser.errors}")
    finally:
        browser.close()
        site.close()

    table = "\n".join([
        "| Web build (headless Chromium, ratio 1) | Figure |",
        "|---|---|",
        f"| Site, all files | {plain / 1024:.0f} KiB, {packed / 1024:.0f} KiB gzipped (-9), of which the WebAssembly "
        f"{wasm / 1024:.0f} KiB |",
        f"| Navigation to the wheel drawn, first load | {spread(first, 'ms', 0)} |",
        f"| Navigation to the wheel drawn, loaded before | {spread(later, 'ms', 0)} |",
        f"| One drag move in the page's script, \"Komplement.\" (two markers) | {spread(moves['Komplement.'], 'µs')} |",
        f"| One drag move in the page's script, \"3-2\" (five markers) | {spread(moves['3-2'], 'µs')} |",
    ])
    with open(os.path.join(results, "web.md"), "w") as file:
        file.write(table + "\n")
    print(table)


if __name__ == "__main__":
    main()
