# SPDX-License-Identifier: MIT
"""The web build's page in headless Chromium, driven as a person drives it.

    page_tests.py SITE IMAGES LINUX_WINDOW_PNG

SITE is the built site, IMAGES the build's generated images (the wheels and the ring, also at
twice the size), LINUX_WINDOW_PNG the Linux build's window at start-up under Xvfb
(scripts/screenshot.sh). Every picture is read from a screenshot of the page, and after every
action it must equal the page's picture after a full repaint (a change of the device pixel ratio
and back, which places and paints every gadget afresh). No test may see a script error or a load
from anywhere but the site.
"""

import base64
import io
import os
import signal
import sys
import unittest
from urllib.parse import urlsplit

from PIL import Image

from chromium import Chromium, Site

SITE, IMAGES, LINUX_WINDOW = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)

# The program's circle points at these angles: the pixel sampled and the ring's corner on the
# ring circle, the text field's corner on the text circle (circle/circle_point.h, natively; the
# node test numbers_equal_native proves the web build's are the same at every angle).
POINTS = {
    0: ((190, 100), (186, 96), (130, 92)),
    4: ((189, 106), (185, 102), (129, 95)),
    26: ((180, 139), (176, 135), (124, 115)),
    30: ((177, 145), (173, 141), (122, 118)),
    45: ((163, 163), (159, 159), (114, 129)),
    48: ((160, 166), (156, 162), (112, 131)),
    60: ((145, 177), (141, 173), (103, 137)),
    75: ((123, 186), (119, 182), (90, 143)),
    90: ((100, 190), (96, 186), (77, 145)),
    120: ((55, 177), (51, 173), (50, 137)),
    135: ((36, 163), (32, 159), (39, 129)),
    150: ((22, 145), (18, 141), (31, 118)),
    165: ((13, 123), (9, 119), (25, 105)),
    180: ((10, 100), (6, 96), (24, 92)),
    184: ((10, 93), (6, 89), (24, 88)),
    195: ((13, 76), (9, 72), (25, 78)),
    206: ((19, 60), (15, 56), (29, 68)),
    210: ((22, 55), (18, 51), (31, 65)),
    225: ((36, 36), (32, 32), (39, 54)),
    228: ((39, 33), (35, 29), (41, 52)),
    240: ((54, 22), (50, 18), (50, 46)),
    255: ((76, 13), (72, 9), (63, 40)),
    270: ((99, 10), (95, 6), (77, 39)),
    285: ((123, 13), (119, 9), (90, 40)),
    300: ((145, 22), (141, 18), (103, 46)),
    315: ((163, 36), (159, 32), (114, 54)),
    330: ((177, 54), (173, 50), (122, 65)),
    345: ((186, 76), (182, 72), (128, 78)),
    375: ((186, 123), (182, 119), (128, 105)),
    405: ((163, 163), (159, 159), (114, 129)),
}

# The harmony buttons with their schemes: ring angles (negative: not shown), then text angles.
SCHEMES = [
    ("Komplement.", (0, 180, -1, -1, -1), (0, 180, 0, 0, 0)),
    ("3 Farben", (0, 120, 240, -1, -1), (0, 120, 240, 0, 0)),
    ("1-2", (0, 150, 210, -1, -1), (0, 150, 210, 0, 0)),
    ("1-3", (0, 180, 120, 240, -1), (0, 180, 120, 240, 0)),
    ("1-3 nah", (0, 180, 150, 210, -1), (0, 180, 120, 240, 0)),
    ("3-2", (0, 30, 330, 150, 210), (0, 60, 300, 150, 210)),
    ("3-2 nah", (0, 30, 330, 165, 195), (0, 60, 300, 150, 210)),
]

# The wheels, with the colours read at 0 and 180 degrees.
WHEELS = [("Munsell", "ea3b24", "0e9874"), ("Itten", "ea5f1f", "0994bb"), ("Küppers", "ff0083", "00ff87")]
WHEEL_FILES = {"Munsell": "Munsell", "Itten": "Itten", "Küppers": "Kueppers"}
MODE_GROUP = (80, 84, 45, 32)
# A place on the window's own background, between the wheel buttons and the harmony label.
BACKGROUND = (295, 68)
RING_SIZE = 10

# The window's gadgets as the page shows them: the fields and rings of the five markers, the
# selected buttons, the texts and titles, the pointer's shape at a place.
STATE = """(() => {
  const w = zirkelton.getBoundingClientRect();
  const box = e => { const r = e.getBoundingClientRect(); return [r.left - w.left, r.top - w.top, r.width, r.height]; };
  const wheel = zirkelton.querySelector('.zirkelton-reports-mouse');
  const fields = [...wheel.querySelectorAll(':scope > input')];
  const rings = [...wheel.querySelectorAll(':scope > .zirkelton-reports-mouse')];
  return {
    markers: fields.map((f, i) => ({shown: !f.hidden && !rings[i].hidden, field: box(f), text: f.value,
                                    ring: box(rings[i]), disabled: rings[i].getAttribute('aria-disabled') === 'true'})),
    selected: [...zirkelton.querySelectorAll('input[type=radio]:checked')].map(i => i.parentElement.textContent),
  };
})()"""


def cursor_at(browser, x, y):
    return browser.evaluate(f"getComputedStyle(document.elementFromPoint(zirkelton.getBoundingClientRect().left + {x},"
                            f" zirkelton.getBoundingClientRect().top + {y})).cursor")


def straight_pixels(name):
    return Image.open(os.path.join(IMAGES, name)).convert("RGBA")


def over(pixel, beneath):
    """A straight pixel premultiplied with truncation and laid over an opaque one, in whole numbers."""
    r, g, b, a = pixel
    if a == 255:
        return (r, g, b)
    if a == 0:
        return beneath
    kept = 255 - a
    return tuple(c * a // 255 + under * kept // 255 for c, under in zip((r, g, b), beneath))


def expected_wheel_panel(wheel, rings, face, ratio):
    """The wheel panel's picture as every backend composes it: the wheel over the button face, and
    each ring over the wheel at its place; at ratio 2 from the pictures at twice the size."""
    suffix = "@2x.png" if ratio == 2 else ".png"
    wheel_image = straight_pixels(WHEEL_FILES[wheel] + suffix)
    ring_image = straight_pixels("Selector" + suffix)
    size = 200 * ratio
    picture = Image.new("RGB", (size, size))
    wheel_data = wheel_image.load()
    data = picture.load()
    for y in range(size):
        for x in range(size):
            data[x, y] = over(wheel_data[x, y], face)
    ring_data = ring_image.load()
    for left, top in rings:
        for y in range(RING_SIZE * ratio):
            for x in range(RING_SIZE * ratio):
                at = (left * ratio + x, top * ratio + y)
                data[at] = over(ring_data[x, y], data[at])
    return picture


def differences(shown, expected, skip=(), limit=5):
    """Where two pictures of the wheel panel differ, outside the rectangles in `skip` (device
    pixels), as (x, y, shown, expected) of the first few; and how many there are."""
    found = []
    count = 0
    a, b = shown.load(), expected.load()
    width, height = expected.size
    for y in range(height):
        for x in range(width):
            if any(left <= x < left + w and top <= y < top + h for left, top, w, h in skip):
                continue
            if a[x, y] != b[x, y]:
                count += 1
                if len(found) < limit:
                    found.append((x, y, a[x, y], b[x, y]))
    return count, found


class PageTest(unittest.TestCase):
    ratio = 1

    @classmethod
    def setUpClass(cls):
        cls.site = Site(SITE)
        cls.addClassCleanup(cls.site.close)
        cls.browser = Chromium()
        cls.addClassCleanup(cls.browser.close)
        cls.browser.set_ratio(cls.ratio)

    def setUp(self):
        self.browser.errors.clear()
        self.browser.addresses.clear()
        self.browser.open(self.site.address)
        self.face = tuple(self.browser.evaluate(
            "getComputedStyle(zirkelton).backgroundColor.match(/\\d+/g).map(Number)"))

    def tearDown(self):
        self.assertEqual(self.browser.errors, [], "script errors")
        site = urlsplit(self.site.address).netloc
        elsewhere = [a for a in self.browser.addresses if urlsplit(a).scheme != "data" and urlsplit(a).netloc != site]
        self.assertEqual(elsewhere, [], "loaded from elsewhere")

    # What the page shows.
    def state(self):
        return self.browser.evaluate(STATE)

    def wheel_shot(self):
        size = 200 * self.ratio
        return self.browser.screenshot().crop((0, 0, size, size))

    def assert_whole_picture(self, what):
        """What the page shows equals what it shows after every gadget was placed and painted afresh."""
        shown = self.browser.screenshot()
        self.browser.set_ratio(1 if self.ratio == 2 else 2)
        self.browser.set_ratio(self.ratio)
        again = self.browser.screenshot()
        count, found = differences(shown, again)
        self.assertEqual(count, 0, f"{what}: a stale patch, first at {found}")

    def assert_markers(self, base, scheme, wheel="Munsell", texts=True):
        """The shown markers stand where the scheme puts them for the base angle, with the hex codes
        of the wheel's pixels under their rings; the others are hidden."""
        _, rings, fields = scheme
        wheel_image = straight_pixels(WHEEL_FILES[wheel] + ".png")
        markers = self.state()["markers"]
        for i, marker in enumerate(markers):
            with self.subTest(marker=i, base=base):
                self.assertEqual(marker["shown"], rings[i] >= 0)
                if rings[i] < 0:
                    continue
                sample, ring, _ = POINTS[base + rings[i]]
                field = POINTS[base + fields[i]][2]
                self.assertEqual(marker["ring"], [ring[0], ring[1], RING_SIZE, RING_SIZE])
                self.assertEqual(marker["field"], [field[0], field[1], 48, 18])
                if texts:
                    self.assertEqual(marker["text"], "%02x%02x%02x" % wheel_image.getpixel(sample)[:3])

    def assert_wheel_pixels(self, wheel, base, scheme):
        """The wheel panel shows the wheel with its rings, pixel for pixel, outside the controls."""
        rings = [POINTS[base + angle][1] for angle in scheme[1] if angle >= 0]
        expected = expected_wheel_panel(wheel, rings, self.face, self.ratio)
        r = self.ratio
        skip = [tuple(v * r for v in MODE_GROUP)] + [
            tuple(v * r for v in marker["field"]) for marker in self.state()["markers"] if marker["shown"]]
        shown = self.wheel_shot()
        count, found = differences(shown, expected, skip)
        if count and os.environ.get("ZIRKELTON_PICTURES"):
            shown.save(os.path.join(os.environ["ZIRKELTON_PICTURES"], f"{wheel}-{base}-{self.ratio}-shown.png"))
            expected.save(os.path.join(os.environ["ZIRKELTON_PICTURES"], f"{wheel}-{base}-{self.ratio}-expected.png"))
        self.assertEqual(count, 0, f"{wheel} at {base}: {count} pixels differ, first {found}")

    def wheel_canvas(self):
        """The wheel panel's canvas as it holds its pixels, without what lies over it."""
        data = self.browser.evaluate(
            "zirkelton.querySelector('.zirkelton-reports-mouse > canvas').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def assert_canvas_pixels(self, wheel, base, scheme, what):
        """The wheel panel's own canvas draws the wheel with each shown ring at its place, and
        nothing of a ring anywhere else, to the last pixel: the rings have no canvas of their own,
        and the fields and the mode group, which lie over the canvas, are not in it."""
        rings = [POINTS[base + angle][1] for angle in scheme[1] if angle >= 0]
        expected = expected_wheel_panel(wheel, rings, self.face, self.ratio)
        count, found = differences(self.wheel_canvas(), expected)
        self.assertEqual(count, 0, f"{what}: {count} pixels of the wheel's canvas differ, first {found}")

    def choose(self, text):
        """Clicks the radio button with this text in the middle of its rectangle."""
        x, y = self.browser.evaluate(
            f"""(() => {{ const w = zirkelton.getBoundingClientRect();
                 const b = [...zirkelton.querySelectorAll('label')].find(l => l.textContent === {text!r});
                 const r = b.getBoundingClientRect();
                 return [r.left - w.left + r.width / 2, r.top - w.top + r.height / 2]; }})()""")
        self.browser.click(x, y)

    def drag_ring(self, at, to):
        self.browser.move(*at)
        self.browser.press(*at)
        for point in to:
            self.browser.move(*point, held="left")


class Window(PageTest):
    def test_start(self):
        browser = self.browser
        self.assertEqual(browser.evaluate("document.title"), "Zirkelton")
        self.assertEqual(browser.evaluate("[zirkelton.offsetWidth, zirkelton.offsetHeight]"), [300, 200])
        self.assertEqual(browser.evaluate("getComputedStyle(zirkelton).backgroundColor"),
                         browser.evaluate("(() => { const e = document.createElement('div'); e.style.background = 'ButtonFace';"
                                          " document.body.appendChild(e); const c = getComputedStyle(e).backgroundColor;"
                                          " e.remove(); return c; })()"))
        self.assertEqual(browser.evaluate("[...document.querySelectorAll('link[rel~=icon]')].map(l => l.getAttribute('href'))"),
                         ["icon.svg", "icon-32.png"])
        state = self.state()
        self.assertCountEqual(state["selected"], ["Munsell", "Komplement.", "Hue"])
        self.assertEqual([m["text"] for m in state["markers"][:2]], ["6", "164"])
        self.assert_markers(0, SCHEMES[0], texts=False)
        self.assert_wheel_pixels("Munsell", 0, SCHEMES[0])
        self.assert_whole_picture("start")

    def test_start_pixels_equal_the_linux_builds(self):
        linux = Image.open(LINUX_WINDOW).convert("RGB").crop((0, 0, 200, 200))
        skip = [MODE_GROUP] + [tuple(m["field"]) for m in self.state()["markers"] if m["shown"]]
        count, found = differences(self.wheel_shot(), linux, skip)
        self.assertEqual(count, 0, f"{count} pixels differ from the Linux build's, first {found}")

    def test_each_wheel(self):
        self.choose("Web")
        for wheel, at0, at180 in WHEELS:
            with self.subTest(wheel=wheel):
                self.choose(wheel)
                state = self.state()
                self.assertIn(wheel, state["selected"])
                self.assertEqual([m["text"] for m in state["markers"][:2]], [at0, at180])
                self.assert_markers(0, SCHEMES[0], wheel)
                self.assert_wheel_pixels(wheel, 0, SCHEMES[0])
                self.assert_whole_picture(wheel)

    def test_each_scheme(self):
        self.choose("Web")
        for scheme in SCHEMES[1:] + SCHEMES[:1]:
            with self.subTest(scheme=scheme[0]):
                self.choose(scheme[0])
                self.assertIn(scheme[0], self.state()["selected"])
                self.assert_markers(0, scheme)
                self.assert_wheel_pixels("Munsell", 0, scheme)
                # Rings the scheme hides leave nothing behind on the canvas.
                self.assert_canvas_pixels("Munsell", 0, scheme, scheme[0])
                self.assert_whole_picture(scheme[0])

    def test_a_click_anywhere_in_a_buttons_rectangle_chooses_it(self):
        # Far to the right of the text in the button's last pixel, and in its first.
        self.choose("Web")
        for (x, y), wheel, at0 in [((289, 63), "Küppers", "ff0083"), ((210, 32), "Itten", "ea5f1f")]:
            with self.subTest(wheel=wheel):
                self.browser.click(x, y)
                self.assertIn(wheel, self.state()["selected"])
                self.assertEqual(self.state()["markers"][0]["text"], at0)

    def test_both_modes(self):
        self.choose("Web")
        self.assertEqual([m["text"] for m in self.state()["markers"][:2]], ["ea3b24", "0e9874"])
        self.assert_whole_picture("Web")
        self.choose("Hue")
        self.assertEqual([m["text"] for m in self.state()["markers"][:2]], ["6", "164"])
        self.assertCountEqual(self.state()["selected"], ["Munsell", "Komplement.", "Hue"])
        self.assert_whole_picture("Hue")

    def test_every_text_shows_whole_in_its_gadget(self):
        # The widest readouts: six hex digits on five markers.
        self.choose("Web")
        self.choose("3-2")
        cut = self.browser.evaluate("""(() => {
          const cut = [];
          for (const e of zirkelton.querySelectorAll('.zirkelton-label, .zirkelton-field'))
            if (e.scrollWidth > e.clientWidth) cut.push(e.textContent || e.value);
          for (const b of zirkelton.querySelectorAll('.zirkelton-button'))
            if (b.lastChild.getBoundingClientRect().right > b.getBoundingClientRect().right) cut.push(b.textContent);
          return cut; })()""")
        self.assertEqual(cut, [])

    def test_tooltips(self):
        titles = self.browser.evaluate(
            "[...document.querySelectorAll('#zirkelton label[title]')].map(e => [e.textContent, e.title])")
        self.assertEqual(titles, [["Hue", "Zeigt die Farbwerte als Farbton (Hue) an."],
                                  ["Web", "Zeigt die Farbwerte als Hex-Farbcodes an."]])
        # Nothing else has one, but for the buttons' own marks.
        self.assertEqual(self.browser.evaluate(
            "[...document.querySelectorAll('#zirkelton [title]')].filter(e => !e.closest('label[title]')).length"), 0)

    def test_what_a_screen_reader_is_told(self):
        def told():
            nodes = self.browser.send("Accessibility.getFullAXTree")["nodes"]
            return {(n["role"]["value"], n.get("name", {}).get("value")): n.get("description", {}).get("value")
                    for n in nodes if "role" in n and n["role"]["value"] in ("radio", "group", "textbox")}
        self.browser.send("Accessibility.enable")
        start = told()
        self.assertEqual(start[("radio", "Hue")], "Zeigt die Farbwerte als Farbton (Hue) an.")
        self.assertEqual(start[("radio", "Web")], "Zeigt die Farbwerte als Hex-Farbcodes an.")
        for group in ["Zirkelton", "Munsell", "Farbkreis:", "Farbharmonie:", "Anzeige der Farbwerte"]:
            self.assertIn(("group", group), start)
        self.assertEqual(start[("group", "Marker 1")], "Farbton 6")
        self.assertIn(("textbox", "Farbwert Marker 2"), start)
        self.assertNotIn(("group", "Marker 3"), start)
        # The wheel panel is called by the wheel it shows.
        self.choose("Itten")
        self.assertIn(("group", "Itten"), told())

    def test_typing_in_a_field_waits_for_the_next_placement(self):
        # Beyond the field's text, so that the typing goes after it.
        self.browser.click(170, 100)
        self.browser.type_text("abc")
        self.assertEqual(self.state()["markers"][0]["text"], "6abc")
        self.choose("Web")
        self.assertEqual(self.state()["markers"][0]["text"], "ea3b24")

    def test_the_arrow_keys_choose_within_a_group(self):
        # Munsell has the keyboard's focus; the arrow goes to the next button of its group.
        self.browser.evaluate("[...zirkelton.querySelectorAll('label')].find(l => l.textContent === 'Munsell')"
                              ".querySelector('input').focus()")
        self.browser.key("ArrowDown")
        self.assertIn("Itten", self.state()["selected"])
        self.choose("Web")
        self.assertEqual([m["text"] for m in self.state()["markers"][:2]], ["ea5f1f", "0994bb"])

    def test_the_site_is_installable(self):
        self.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        self.assertEqual(self.browser.send("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = self.browser.send("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertIn('"name": "Zirkelton"', manifest["data"])

    def test_closing_the_tab_ends_the_program_with_status_0(self):
        self.browser.evaluate("dispatchEvent(new PageTransitionEvent('pagehide')); 0")
        self.assertEqual(self.browser.evaluate("ZirkeltonPage.exitStatus"), 0)


class Dragging(PageTest):
    def test_drag_to_45_degrees(self):
        self.choose("Web")
        browser = self.browser
        self.drag_ring((190, 100), [])
        self.assertEqual(cursor_at(browser, *BACKGROUND), "crosshair")
        self.assertTrue(self.state()["markers"][0]["disabled"])
        browser.move(150, 150, held="left")
        self.assert_markers(45, SCHEMES[0])
        self.assert_wheel_pixels("Munsell", 45, SCHEMES[0])
        self.assert_whole_picture("drag to 45")
        browser.release(150, 150)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "auto")
        self.assertFalse(self.state()["markers"][0]["disabled"])
        self.assert_whole_picture("release")

    def test_after_a_drag_the_wheels_canvas_shows_each_ring_at_its_new_place_only(self):
        # Each move draws again only the parts of the canvas the rings left and took; the second
        # case moves back across the place the first move left.
        cases = [("Komplement.", [(150, 150), (160, 168), (50, 150)], 135),
                 ("3-2", [(160, 168), (150, 150)], 45)]
        for name, moves, base in cases:
            with self.subTest(scheme=name):
                self.browser.open(self.site.address)
                scheme = next(s for s in SCHEMES if s[0] == name)
                self.choose(name)
                self.drag_ring((190, 100), moves)
                self.assert_canvas_pixels("Munsell", base, scheme, "during the drag")
                self.browser.release(*moves[-1])
                self.assert_canvas_pixels("Munsell", base, scheme, "after the release")

    def test_the_markers_follow_over_the_dragged_ring_itself(self):
        self.drag_ring((190, 100), [(150, 150), (160, 168)])
        self.assert_markers(48, SCHEMES[0], texts=False)
        self.assert_whole_picture("over the dragged ring")

    def test_over_another_ring_the_hand_shows_and_the_markers_stand(self):
        browser = self.browser
        self.drag_ring((190, 100), [(150, 150), (36, 36)])
        self.assert_markers(45, SCHEMES[0], texts=False)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "pointer")
        browser.move(50, 150, held="left")
        self.assert_markers(135, SCHEMES[0], texts=False)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "pointer")
        browser.release(50, 150)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "auto")
        self.assert_whole_picture("after crossing another ring")

    def test_nothing_is_reported_over_controls_fields_and_the_window(self):
        self.drag_ring((190, 100), [(150, 150)])
        # The mode buttons, marker 0's text field, the window beside the wheel.
        for point in [(100, 100), (130, 135), (250, 100)]:
            with self.subTest(point=point):
                self.browser.move(*point, held="left")
                self.assert_markers(45, SCHEMES[0], texts=False)
        self.browser.move(50, 150, held="left")
        self.assert_markers(135, SCHEMES[0], texts=False)

    def test_a_release_outside_the_window_leaves_the_drag_on(self):
        browser = self.browser
        self.drag_ring((190, 100), [(150, 150), (350, 100)])
        browser.release(350, 100)
        # Moved back with the button up, the markers still follow.
        browser.move(50, 150)
        self.assert_markers(135, SCHEMES[0], texts=False)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "crosshair")
        # A press and a release on the wheel end it.
        browser.press(60, 120)
        browser.release(60, 120)
        browser.move(150, 150)
        self.assert_markers(135, SCHEMES[0], texts=False)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "auto")
        self.assert_whole_picture("after the drag")

    def test_the_mode_group_lies_above_a_field_that_touches_it(self):
        # At 26 degrees marker 0's field reaches (124, 115), the mode group's last pixel.
        self.drag_ring((190, 100), [(190, 144)])
        self.assert_markers(26, SCHEMES[0], texts=False)
        on_top = self.browser.evaluate("""(() => { const w = zirkelton.getBoundingClientRect();
            return document.elementFromPoint(w.left + 124.5, w.top + 115.5).closest('.zirkelton-panel').getAttribute('aria-label'); })()""")
        self.assertEqual(on_top, "Anzeige der Farbwerte")
        self.browser.release(190, 144)

    def test_a_press_on_the_wheel_holds_the_capture_to_a_release_outside_the_window(self):
        browser = self.browser
        # A drag that a release outside the window left on, with no capture.
        self.drag_ring((190, 100), [(150, 150), (350, 100)])
        browser.release(350, 100)
        # The wheel takes the capture, beyond the dragged ring on the pointer's own direction: its
        # release outside the window is its own, and ends the drag.
        browser.move(170, 170)
        browser.press(170, 170)
        # Its moves outside the window are its own too: (350, 120) lies 4 degrees below the right.
        browser.move(350, 120, held="left")
        self.assert_markers(4, SCHEMES[0], texts=False)
        browser.release(350, 120)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "auto")
        self.assertFalse(self.state()["markers"][0]["disabled"])
        browser.move(50, 150)
        self.assert_markers(4, SCHEMES[0], texts=False)

    def test_presses_that_start_no_drag(self):
        cases = [("a right press on a ring", (190, 100), "right"), ("a left press beside the rings", (150, 100), "left")]
        for what, at, button in cases:
            with self.subTest(what):
                self.browser.move(*at)
                self.browser.press(*at, button=button)
                self.browser.move(150, 150, held=button)
                self.browser.release(150, 150, button=button)
                self.assert_markers(0, SCHEMES[0], texts=False)

    def test_hovering_a_ring_shows_the_hand_until_the_pointer_leaves_it(self):
        browser = self.browser
        browser.move(150, 150)
        browser.move(190, 100)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "pointer")
        browser.move(150, 100)
        self.assertEqual(cursor_at(browser, *BACKGROUND), "auto")


class AtRatio2(PageTest):
    ratio = 2

    def test_finer_pictures_at_ratio_2(self):
        self.assertEqual(self.browser.evaluate("[...zirkelton.querySelectorAll('canvas')].map(c => c.width)")[:1], [400])
        self.assert_wheel_pixels("Munsell", 0, SCHEMES[0])
        self.assert_whole_picture("start at ratio 2")

    def test_drag_to_45_degrees_at_ratio_2(self):
        self.drag_ring((190, 100), [(150, 150)])
        self.assert_markers(45, SCHEMES[0], texts=False)
        self.assert_wheel_pixels("Munsell", 45, SCHEMES[0])
        self.assert_canvas_pixels("Munsell", 45, SCHEMES[0], "drag at ratio 2")
        self.assert_whole_picture("drag at ratio 2")
        self.browser.release(150, 150)


class AtRatio1_5(PageTest):
    ratio = 1.5

    def test_a_drag_at_ratio_1_5_leaves_the_wheels_canvas_as_a_whole_paint_draws_it(self):
        # The rings' edges fall on half device pixels here, and the parts drawn again must still
        # be the whole places that they left and took.
        self.choose("3-2")
        self.drag_ring((190, 100), [(160, 168), (150, 150), (50, 150)])
        drawn = self.wheel_canvas()
        self.browser.set_ratio(2)
        self.browser.set_ratio(self.ratio)
        count, found = differences(drawn, self.wheel_canvas())
        self.assertEqual(count, 0, f"{count} pixels differ from a whole paint, first {found}")
        self.browser.release(50, 150)


class Offline(unittest.TestCase):
    """Once loaded, the site starts without its server."""

    def test_the_site_starts_again_without_its_server(self):
        site = Site(SITE)
        browser = Chromium()
        try:
            browser.open(site.address)
            # The worker keeps the site's files once it is active, and serves the page from the
            # next load on.
            browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
            browser.open(site.address)
            browser.wait_for("navigator.serviceWorker.controller !== null")
            site.close()
            browser.open(site.address)
            self.assertEqual(browser.evaluate("document.title"), "Zirkelton")
            self.assertEqual(browser.evaluate("zirkelton.querySelectorAll('input[type=text]')[0].value"), "6")
        finally:
            browser.close()
            site.close()


if __name__ == "__main__":
    # Ended from outside (a test's timeout), the browsers and servers go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
