# SPDX-License-Identifier: MIT
# The icon extractor's tests; they compare the icon found in their own executable with the
# generated .ico file.
zirkelton_test(icon_extractor_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/icon_extractor_tests.cpp LIBS zirkelton_icon LABELS app)
target_compile_definitions(icon_extractor_tests PRIVATE ZIRKELTON_IMAGE_DIR="${ZIRKELTON_IMAGE_DIR}")
