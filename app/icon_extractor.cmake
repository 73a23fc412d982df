# SPDX-License-Identifier: MIT
# The icon extractor: finds the window's icon in an executable or an .ico file.
add_library(zirkelton_icon STATIC ${CMAKE_CURRENT_LIST_DIR}/icon_extractor.cpp)
target_include_directories(zirkelton_icon PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zirkelton_icon PUBLIC zirkelton_resources)
