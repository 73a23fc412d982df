#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Small sample files for the fuzzers' seed corpora and for the hostile-file tests: valid and
broken PNG images, .ico files, ELF files with and without an icon section, PE files made from
the Windows program, and event sequences.

    sample_files.py seeds DIR                       writes DIR/png, DIR/icon and DIR/events
    sample_files.py hostile DIR                     writes the hostile Zirkelton2.exe variants that
                                                    are plain files
    sample_files.py windows-hostile PROGRAM.exe DIR writes hostile Zirkelton2.exe variants for the
                                                    Windows program: .ico files, and copies of
                                                    PROGRAM.exe with one icon structure broken
"""
import os
import random
import struct
import sys
import zlib


# ---- PNG ------------------------------------------------------------------------------------

def chunk(kind, data, crc=None):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", crc if crc is not None else zlib.crc32(body))


def png(width, height, depth, colour, rows, interlace=0, extra=b"", ihdr=None, idat=None, split=None):
    """A PNG of the given rows; idat, if given, is the compressed image data instead, cut into IDAT
    chunks of split bytes if given."""
    header = ihdr if ihdr is not None else struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    data = idat if idat is not None else zlib.compress(b"".join(b"\0" + row for row in rows))
    step = split or max(len(data), 1)
    idats = b"".join(chunk(b"IDAT", data[at:at + step]) for at in range(0, max(len(data), 1), step))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + idats + chunk(b"IEND", b"")


def zeros_stream(mib, end=True):
    """A zlib stream of mib MiB of zero bytes, about 1 KiB a MiB, made without compressing them all:
    after a full flush deflate starts afresh, so every further MiB compresses to the same bytes. An
    image of zeros is a valid one of any size (filter bytes 0, pixels 0), so the rows take what they
    need and the rest is excess. Without end the stream never ends."""
    one = bytes(1 << 20)
    deflate = zlib.compressobj(9)
    first = deflate.compress(one) + deflate.flush(zlib.Z_FULL_FLUSH)
    again = deflate.compress(one) + deflate.flush(zlib.Z_FULL_FLUSH)
    # An empty final block with fixed codes, then the Adler-32 of the zeros: 1 plus (count << 16).
    tail = b"\x03\x00" + struct.pack(">I", ((mib << 20) % 65521) << 16 | 1) if end else b""
    return first + again * (mib - 1) + tail


def rgba_rows(width, height, bytes_per_pixel=4, depth=8):
    row_bytes = (width * bytes_per_pixel * depth + 7) // 8
    return [bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes)) for y in range(height)]


def png_samples():
    rgba = png(3, 2, 8, 6, rgba_rows(3, 2))
    samples = {
        "rgba-3x2.png": rgba,
        "rgba16-3x2.png": png(3, 2, 16, 6, rgba_rows(3, 2, 8)),
        "rgb-4x4.png": png(4, 4, 8, 2, rgba_rows(4, 4, 3)),
        "rgb-trns-4x4.png": png(4, 4, 8, 2, rgba_rows(4, 4, 3), extra=chunk(b"tRNS", b"\0\x25\0\x4a\0\x6f")),
        "grey1-9x3.png": png(9, 3, 1, 0, rgba_rows(9, 3, 1, 1)),
        "grey-alpha-5x2.png": png(5, 2, 8, 4, rgba_rows(5, 2, 2)),
        "palette2-trns-6x3.png": png(6, 3, 2, 3, rgba_rows(6, 3, 1, 2),
                                     extra=chunk(b"PLTE", bytes(range(12))) + chunk(b"tRNS", b"\x00\x80")),
        "rgba-interlaced-5x5.png": png(5, 5, 8, 6, rgba_rows(5, 5), interlace=1),
        "rgba-gamma-2x2.png": png(2, 2, 8, 6, rgba_rows(2, 2), extra=chunk(b"gAMA", struct.pack(">I", 45455))),
        # Broken ones.
        "empty.png": b"",
        "signature-only.png": b"\x89PNG\r\n\x1a\n",
        "bad-signature.png": b"\x89PNG\r\n\x1a\x0b" + rgba[8:],
        "truncated.png": rgba[:len(rgba) // 2],
        "bad-idat-crc.png": rgba[:33] + chunk(b"IDAT", zlib.compress(b"\0" * 28), crc=0x12345678) + chunk(b"IEND", b""),
        "idat-garbage.png": rgba[:33] + chunk(b"IDAT", b"\x78\x9c" + bytes(range(40))) + chunk(b"IEND", b""),
        "idat-short.png": rgba[:33] + chunk(b"IDAT", zlib.compress(b"\0\1\2")) + chunk(b"IEND", b""),
        "huge-dimensions.png": png(0, 0, 8, 6, [b"\0" * 4],
                                   ihdr=struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0, 0, 0)),
        "zero-width.png": png(0, 0, 8, 6, [b""], ihdr=struct.pack(">IIBBBBB", 0, 4, 8, 6, 0, 0, 0)),
        "bad-depth.png": png(0, 0, 0, 0, [b"\0"], ihdr=struct.pack(">IIBBBBB", 2, 2, 7, 6, 0, 0, 0)),
        "no-iend.png": rgba[:-12],
        # 16 MiB of zeros after the rows: the decoder must stop once the rows are in.
        "excess-zeros.png": png(2, 2, 8, 6, [], idat=zeros_stream(16)),
        "excess-zeros-interlaced.png": png(5, 5, 8, 6, [], interlace=1, idat=zeros_stream(16), split=1000),
    }
    return samples


# ---- .ico -----------------------------------------------------------------------------------

def ico(payload, width=0, height=0, size=None, offset=22, count=1, kind=1):
    entry = struct.pack("<BBBBHHII", width & 0xFF, height & 0xFF, 0, 0, 1, 32,
                        len(payload) if size is None else size, offset)
    entries = entry + b"\0" * 16 * (count - 1) if count > 0 else b""
    return struct.pack("<HHH", 0, kind, count) + entries + payload


def dib(width, height, bits, pixels=None, mask=True, header_height=None):
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height if header_height is None else header_height, 1, bits,
                         0, 0, 0, 0, 0, 0)
    stride = (width * bits // 8 + 3) // 4 * 4
    colour = pixels if pixels is not None else bytes((i * 7) & 0xFF for i in range(stride * height))
    mask_rows = b"\xAA" * ((width + 31) // 32 * 4) * height if mask else b""
    return header + colour + mask_rows


def icon_samples(png_icon):
    samples = {
        "png-64.ico": ico(png_icon, 64, 64),
        "bmp32-2x2.ico": ico(dib(2, 2, 32), 2, 2),
        "bmp32-no-alpha-3x3.ico": ico(dib(3, 3, 32, pixels=b"\x10\x20\x30\x00" * 9), 3, 3),
        "bmp24-3x3.ico": ico(dib(3, 3, 24), 3, 3),
        "bmp24-no-mask.ico": ico(dib(3, 3, 24, mask=False), 3, 3),
        "bmp-absurd-size.ico": ico(dib(2, 2, 32, header_height=-0x7FFFFFFF), 2, 2),
        "bmp-huge-width.ico": ico(dib(0x7FFFFFFF, 1, 32, pixels=b"\0" * 8, mask=False), 255, 255),
        "entry-size-4gib.ico": ico(dib(2, 2, 32), size=0xFFFFFFFF),
        "entry-offset-past-end.ico": ico(dib(2, 2, 32), offset=0xFFFFFF00),
        "entry-overlaps-directory.ico": ico(dib(2, 2, 32), offset=4),
        "count-65535.ico": struct.pack("<HHH", 0, 1, 0xFFFF) + b"\0" * 64,
        "cursor-type.ico": ico(dib(2, 2, 32), kind=2),
        "junk.bin": bytes(random.Random(7).randrange(256) for _ in range(300)),
        "png-excess-zeros.ico": ico(png(16, 16, 8, 6, [], idat=zeros_stream(16)), 16, 16),
    }
    samples["elf64-le-icon.elf"] = elf(samples["bmp32-2x2.ico"], 64, "<")
    samples["elf32-be-icon.elf"] = elf(samples["png-64.ico"], 32, ">")
    samples["elf64-no-icon.elf"] = elf(b"", 64, "<", name=b"other_section")
    samples["elf-truncated.elf"] = samples["elf64-le-icon.elf"][:70]
    samples["elf-forged-section.elf"] = elf(samples["bmp32-2x2.ico"], 64, "<", forged=True)
    samples["elf-many-sections.elf"] = elf(samples["bmp32-2x2.ico"], 64, "<", section_count=0xFFFF)
    return samples


def bomb_samples(png_icon):
    """Decompression bombs: .ico files whose PNG image inflates to about 1 GB of zeros from just
    under 1 MiB, the most an icon image may be, in several forms, and one inside an ELF file."""
    bomb = zeros_stream(1000)
    rgba256 = dict(width=256, height=256, depth=8, colour=6, rows=[])
    # A colour profile is an ancillary chunk, compressed like the image data.
    profile = chunk(b"iCCP", b"bomb\0\0" + zeros_stream(1000))
    samples = {
        "bomb": ico(png(**rgba256, idat=bomb), 0, 0),
        "bomb-split-idat": ico(png(**rgba256, idat=zeros_stream(990), split=8192), 0, 0),
        "bomb-interlaced": ico(png(**rgba256, idat=bomb, interlace=1), 0, 0),
        "bomb-1x1": ico(png(1, 1, 8, 6, [], idat=bomb), 1, 1),
        "bomb-16bit": ico(png(256, 256, 16, 6, [], idat=bomb), 0, 0),
        "bomb-no-end": ico(png(**rgba256, idat=zeros_stream(1000, end=False)), 0, 0),
        "bomb-profile": ico(png_icon[:33] + profile + png_icon[33:], 64, 64),
    }
    samples["bomb-in-elf"] = elf(samples["bomb"], 64, "<")
    return samples


# ---- ELF ------------------------------------------------------------------------------------

def elf(icon, bits, endian, name=b"zirkelton_icon", forged=False, section_count=None):
    """An ELF file of three sections: the null section, the name table and one named section."""
    names = b"\0.shstrtab\0" + name + b"\0"
    header_size, entry_size = (64, 64) if bits == 64 else (52, 40)
    names_at = header_size
    icon_at = names_at + len(names)
    table_at = (icon_at + len(icon) + 7) // 8 * 8
    word = "Q" if bits == 64 else "I"

    def section(name_offset, kind, offset, size):
        if bits == 64:
            return struct.pack(endian + "IIQQQQIIQQ", name_offset, kind, 0, 0, offset, size, 0, 0, 1, 0)
        return struct.pack(endian + "IIIIIIIIII", name_offset, kind, 0, 0, offset, size, 0, 0, 1, 0)

    icon_offset, icon_size = (icon_at, len(icon))
    if forged:
        icon_offset, icon_size = (icon_at, 0xFFFFFFFF00)  # reaches far past the end of the file
    table = section(0, 0, 0, 0) + section(1, 3, names_at, len(names)) + section(11, 1, icon_offset, icon_size)
    count = 3 if section_count is None else section_count
    ident = b"\x7fELF" + bytes([2 if bits == 64 else 1, 1 if endian == "<" else 2, 1]) + b"\0" * 9
    header = ident + struct.pack(endian + "HHI" + word + word + word + "IHHHHHH", 2, 62, 1, 0, 0, table_at, 0,
                                 header_size, 0, 0, entry_size, count, 1)
    body = header + names + icon
    return body + b"\0" * (table_at - len(body)) + table


# ---- PE files -------------------------------------------------------------------------------

class PeIcon:
    """The places, in a PE file such as the Windows program, of its first icon's structures: the
    resource section's header, the root directory, the group type's entry and its directory, the
    first group's language entry and list, and the first image's data entry and bytes. Only for
    files the build made, so nothing here is checked."""

    def __init__(self, data):
        def u16(at):
            return struct.unpack_from("<H", data, at)[0]

        def u32(at):
            return struct.unpack_from("<I", data, at)[0]

        pe = u32(0x3C)
        optional = pe + 24
        directories = optional + (112 if u16(optional) == 0x20B else 96)
        self.resource_entry = directories + 2 * 8
        rva = u32(self.resource_entry)
        for i in range(u16(pe + 6)):
            header = optional + u16(pe + 20) + 40 * i
            memory_size, address, file_size, file_offset = struct.unpack_from("<IIII", data, header + 8)
            if address <= rva < address + memory_size:
                self.section_header = header
                self.root = file_offset + rva - address
                self.section_end = file_offset + file_size
                base = file_offset - address

        def entry(directory, wanted=None):
            named, ids = struct.unpack_from("<HH", data, directory + 12)
            for k in range(named + ids):
                at = directory + 16 + 8 * k
                if wanted is None or u32(at) == wanted:
                    return at
            raise ValueError("no entry %r" % wanted)

        def target(at):
            return self.root + (u32(at + 4) & 0x7FFFFFFF)

        self.group_type_entry = entry(self.root, 14)
        self.group_directory = target(self.group_type_entry)
        group_name = entry(self.group_directory)
        self.group_language_entry = entry(target(group_name))
        self.group_list = base + u32(target(self.group_language_entry))
        first_id = u16(self.group_list + 6 + 12)
        icon_name = entry(target(entry(self.root, 3)), first_id)
        self.image_data_entry = target(entry(target(icon_name)))
        self.image = base + u32(self.image_data_entry)


def changed(data, *edits):
    """data with each (place, struct format, value) written in."""
    out = bytearray(data)
    for place, form, value in edits:
        struct.pack_into(form, out, place, value)
    return bytes(out)


def windows_hostile_samples(program, png_icon):
    """Zirkelton2.exe files that send a reader which trusts them outside the file, outside the
    resource section or round in circles; and the program itself, as a control."""
    exe = PeIcon(program)
    valid_ico = ico(png_icon, 64, 64)
    directory = 0x80000000
    return {
        "program-itself": program,
        "ico-65535-entries": changed(valid_ico, (4, "<H", 0xFFFF)),
        "ico-image-at-0x7ffffff0": changed(valid_ico, (6 + 12, "<I", 0x7FFFFFF0)),
        "ico-image-of-4gib": changed(valid_ico, (6 + 8, "<I", 0xFFFFFFFF)),
        "ico-dib-claims-256-pixels": ico(dib(256, 256, 32)[:40 + 64], 0, 0),
        "exe-group-count-65535": changed(program, (exe.group_list + 4, "<H", 0xFFFF)),
        "exe-group-directory-65535-entries": changed(program, (exe.group_directory + 14, "<H", 0xFFFF)),
        "exe-root-65535-entries": changed(program, (exe.root + 14, "<H", 0xFFFF)),
        "exe-subdirectory-past-section": changed(
            program, (exe.group_type_entry + 4, "<I", directory | (exe.section_end - exe.root))),
        "exe-subdirectory-at-0x7ffffff0": changed(program, (exe.group_type_entry + 4, "<I", directory | 0x7FFFFFF0)),
        "exe-language-back-to-root": changed(program, (exe.group_language_entry + 4, "<I", directory)),
        "exe-group-names-no-image": changed(program, (exe.group_list + 6 + 12, "<H", 0xFFFF)),
        "exe-image-at-0x7ffffff0": changed(program, (exe.image_data_entry, "<I", 0x7FFFFFF0)),
        "exe-image-of-2gib": changed(program, (exe.image_data_entry + 4, "<I", 0x7FFFFFF0)),
        "exe-image-claims-65535-pixels": changed(program, (exe.image + 16, ">I", 0xFFFF)),
        "exe-resources-past-sections": changed(program, (exe.resource_entry, "<I", 0x7FFFFFF0)),
        "exe-resource-bytes-past-end": changed(program, (exe.section_header + 16, "<I", 0x7FFFF000)),
        "exe-cut-in-resources": program[:exe.root + 0x100],
        "ne-executable": b"MZ" + b"\0" * 58 + struct.pack("<I", 64) + b"NE" + b"\0" * 62,
    }


# ---- Event sequences ------------------------------------------------------------------------
# Opcodes of the event fuzzer, each followed by its operand bytes.
MOVE, NEAR_RING, NEAR_FIELD, PRESS, RELEASE, CLICK, PAUSE, RAW, KEY_DOWN, KEY_UP = range(10)
# Indices into the fuzzer's SentKeys.
TAB, LEFT, RIGHT, UP, DOWN, SPACE, KEY_A, KEY_F, KEY_Z, KEY_V, KEY_0, KEY_5, KEY_9, BACKSPACE, CONTROL, SHIFT = range(16)


def events_samples():
    drag = bytes([NEAR_RING, 0, 7, 7, PRESS, 0, MOVE, 170, 170, MOVE, 40, 200, MOVE, 2, 128, RELEASE, 0])
    clicks = b"".join(bytes([CLICK, k]) for k in range(12))
    switch = bytes([CLICK, 8, NEAR_RING, 3, 7, 7, PRESS, 0, MOVE, 250, 20, RELEASE, 0,
                    NEAR_RING, 1, 7, 7, PRESS, 0, MOVE, 60, 200, RELEASE, 0, CLICK, 3])
    buttons = bytes([NEAR_RING, 1, 7, 7, PRESS, 1, PRESS, 0, MOVE, 255, 255, RELEASE, 1, RELEASE, 0,
                     NEAR_FIELD, 0, 25, 10, PRESS, 1, RELEASE, 1, MOVE, 30, 30, PAUSE, PRESS, 0, RELEASE, 0])
    raw = bytes([RAW, 0, 2, 2, 0x80, 0, 0x7F, 0xFF, RAW, 2, 1, 0, 0, 100, 0, 100, RAW, 2, 1, 0, 0xFF, 0xFF, 0, 0,
                 RAW, 5, 8, 0, 0, 0, 0, 0, RAW, 1, 2, 2, 0, 0, 0, 0])
    def stroke(key):
        return bytes([KEY_DOWN, key, KEY_UP, key])
    keys = (bytes([CLICK, 3]) + stroke(DOWN) + stroke(DOWN) + stroke(TAB) + stroke(RIGHT) + stroke(SPACE) +
            bytes([NEAR_FIELD, 0, 25, 10, PRESS, 0, RELEASE, 0]) + stroke(BACKSPACE) + stroke(KEY_5) + stroke(KEY_F) +
            bytes([KEY_DOWN, CONTROL]) + stroke(KEY_V) + bytes([KEY_UP, CONTROL, KEY_DOWN, SHIFT]) + stroke(TAB) +
            bytes([KEY_UP, SHIFT]) + stroke(KEY_Z) + drag)
    # A long sequence: the drag of each visible ring round the wheel in every harmony.
    sweep = b"".join(bytes([CLICK, 3 + h, NEAR_RING, h % 2, 7, 7, PRESS, 0]) +
                     b"".join(bytes([MOVE, 128 + (i * 37) % 100, 128 + (i * 53) % 100]) for i in range(40)) +
                     bytes([RELEASE, 0]) for h in range(7))
    return {"drag.ev": drag, "clicks.ev": clicks, "switch.ev": switch, "buttons.ev": buttons, "raw.ev": raw,
            "keys.ev": keys, "sweep.ev": sweep}


def write_all(directory, samples):
    os.makedirs(directory, exist_ok=True)
    for name, data in samples.items():
        with open(os.path.join(directory, name), "wb") as out:
            out.write(data)


def main():
    command, directory = sys.argv[1], sys.argv[-1]
    png_icon = png(64, 64, 8, 6, rgba_rows(64, 64))
    if command == "seeds":
        write_all(os.path.join(directory, "png"), png_samples())
        write_all(os.path.join(directory, "icon"), icon_samples(png_icon))
        write_all(os.path.join(directory, "events"), events_samples())
    elif command == "hostile":
        icons = icon_samples(png_icon)
        write_all(directory, {
            "truncated-elf": icons["elf-truncated.elf"],
            "forged-icon-section": icons["elf-forged-section.elf"],
            "absurd-ico": icons["bmp-huge-width.ico"],
            "absurd-ico-entry": icons["entry-size-4gib.ico"],
            "random-bytes": bytes(random.Random(11).randrange(256) for _ in range(65536)),
            "valid-ico": icons["png-64.ico"],
            **bomb_samples(png_icon),
        })
    elif command == "windows-hostile":
        with open(sys.argv[2], "rb") as program:
            write_all(sys.argv[3], windows_hostile_samples(program.read(), png_icon))
    else:
        sys.exit("usage: sample_files.py seeds|hostile DIR, or windows-hostile PROGRAM.exe DIR")


if __name__ == "__main__":
    main()
