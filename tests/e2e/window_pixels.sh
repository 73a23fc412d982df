# SPDX-License-Identifier: MIT
# Sourced by the end-to-end tests that read the window's pixels:
#   shot NAME             writes what window $window shows to $work/NAME.png
#   pixel FILE X Y        the colour of one pixel of a PNG, as RRGGBB
#   ring_at NAME X Y      true if $work/NAME.png shows a ring with its top-left corner at (X, Y)
shot() { xwd -silent -id "$window" | convert xwd:- "$work/$1.png"; }
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'; }
# A ring's top row is opaque black at its column 5.
ring_at() { [ "$(pixel "$work/$1.png" $(($2 + 5)) "$3")" = 000000 ]; }
