#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The web build's window at start-up, as the page shows it in headless Chromium, as a PNG:
#   web-screenshot.py SITE OUT.png [RATIO]
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import Chromium, Site  # noqa: E402

site = Site(sys.argv[1])
browser = Chromium()
try:
    browser.set_ratio(float(sys.argv[3]) if len(sys.argv) > 3 else 1)
    browser.open(site.address)
    browser.screenshot().save(sys.argv[2])
finally:
    browser.close()
    site.close()
print(sys.argv[2])
