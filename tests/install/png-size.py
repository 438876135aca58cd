#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints "WIDTHxHEIGHT" of each PNG file given, from its header.
import struct
import sys

for name in sys.argv[1:]:
    with open(name, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{name}: not a PNG file")
    width, height = struct.unpack(">II", header[16:24])
    print(f"{width}x{height}")
