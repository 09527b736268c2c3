#!/usr/bin/env python3
"""The colours shown in an area of an Xvfb screen, read from the screen's file (Xvfb -fbdir
keeps the screen there in XWD form): every colour, as six hex digits, one a line, sorted.
Usage: screen-colours.py SCREEN_FILE X Y WIDTH HEIGHT"""
import struct
import sys


def main():
    path = sys.argv[1]
    x, y, width, height = (int(a) for a in sys.argv[2:6])
    with open(path, 'rb') as f:
        data = f.read()
    header = struct.unpack('>25I', data[:100])
    header_size, screen_width, screen_height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = header[7], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        sys.exit('screen-colours.py: %d bits a pixel, 32 expected' % bits_per_pixel)
    start = header_size + 12 * colours
    pixel = '<I' if byte_order == 0 else '>I'
    seen = set()
    for row in range(max(0, y), min(screen_height, y + height)):
        line = start + row * bytes_per_line
        for col in range(max(0, x), min(screen_width, x + width)):
            seen.add(struct.unpack_from(pixel, data, line + 4 * col)[0] & 0xffffff)
    for colour in sorted(seen):
        print('%06x' % colour)


main()
