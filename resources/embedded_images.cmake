# SPDX-License-Identifier: MIT
# Writes the assembler file that embeds the program's images and the table that names them, both
# from one list, so that an image is named in one place only:
#
#   zirkelton_embed_images(ASSEMBLER out.S TABLE out.inc FOLDER dir IMAGES name... ICON file)
#
# Each image dir/name becomes the bytes between two symbols, ZirkeltonImageN and ZirkeltonImageNEnd,
# in read-only data; the table has one row { "_bin/name", start, end } per image, in the list's
# order. The icon goes into a section of its own, "zirkelton_icon", where the icon extractor finds
# it in the file. The assembler file serves ELF, PE (mingw) and WebAssembly targets alike: they
# spell read-only sections differently, WebAssembly wants a section and a size for every data
# symbol, and only ELF has the note that keeps the stack non-executable. On PE the icon is a
# Windows resource instead of a section; the web page takes its icon from the site's files.
function(zirkelton_embed_images)
  cmake_parse_arguments(E "" "ASSEMBLER;TABLE;FOLDER;ICON" "IMAGES" ${ARGN})
  set(blocks "")
  set(declarations "")
  set(rows "")
  set(index 0)
  foreach(image IN LISTS E_IMAGES)
    set(symbol ZirkeltonImage${index})
    string(APPEND blocks
      "#if defined(__wasm__)\n"
      "        .section .rodata.${symbol}, \"\", @\n"
      "#endif\n"
      "        .balign 16\n"
      "        .global ${symbol}, ${symbol}End\n"
      "${symbol}:\n"
      "        .incbin \"${E_FOLDER}/${image}\"\n"
      "${symbol}End:\n"
      "#if defined(__wasm__)\n"
      "        .size ${symbol}, ${symbol}End - ${symbol}\n"
      "        .size ${symbol}End, 0\n"
      "#endif\n")
    string(APPEND declarations "extern const unsigned char ${symbol}[], ${symbol}End[];\n")
    string(APPEND rows "    {\"_bin/${image}\", ${symbol}, ${symbol}End},\n")
    math(EXPR index "${index} + 1")
  endforeach()

  file(CONFIGURE OUTPUT ${E_ASSEMBLER} @ONLY CONTENT [[
/* SPDX-License-Identifier: MIT */
/* The program's images, embedded byte for byte as the generator wrote them. Written by the build
   from the list in resources/CMakeLists.txt. */
#if defined(__ELF__)
        .section .rodata
#elif defined(_WIN32)
        .section .rdata, "dr"
#elif defined(__wasm__)
/* WebAssembly: each image a data section of its own, with the sizes its linker wants. */
#else
#error "an object format this file does not know"
#endif
@blocks@
#if defined(__ELF__)
        .section zirkelton_icon, "a"
        .incbin "@E_ICON@"

        .section .note.GNU-stack, "", @progbits
#endif
]])

  file(CONFIGURE OUTPUT ${E_TABLE} @ONLY CONTENT [[
// SPDX-License-Identifier: MIT
// The embedded images, name, start and end, in the list's order. Written by the build from the
// list in resources/CMakeLists.txt.
extern "C" {
@declarations@}

constexpr EmbeddedImage EmbeddedImages[] = {
@rows@};
]])
endfunction()
