#!/usr/bin/env python3
"""Halves an RGB(A) PNG and writes it as a palette PNG of at most 256 colours (standard library only).

usage: shrink_png.py IN.png OUT.png [FACTOR]
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "only 8-bit RGB or RGBA"
            ch = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - ch] if i >= ch else 0
            b = prev[i]
            c = prev[i - ch] if i >= ch else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(line)
        prev = line
    return w, h, ch, rows


def shrink(w, h, ch, rows, k):
    ow, oh = w // k, h // k
    out = []
    for y in range(oh):
        line = []
        for x in range(ow):
            s = [0, 0, 0]
            for dy in range(k):
                r = rows[y * k + dy]
                for dx in range(k):
                    i = (x * k + dx) * ch
                    s[0] += r[i]
                    s[1] += r[i + 1]
                    s[2] += r[i + 2]
            n = k * k
            line.append((s[0] // n, s[1] // n, s[2] // n))
        out.append(line)
    return ow, oh, out


def palette_of(pixels):
    # The 256 most used colours at 5 bits a channel, each mapped back to the mean of its pixels.
    counts, sums = {}, {}
    for line in pixels:
        for r, g, b in line:
            key = (r >> 3, g >> 3, b >> 3)
            counts[key] = counts.get(key, 0) + 1
            s = sums.setdefault(key, [0, 0, 0])
            s[0] += r
            s[1] += g
            s[2] += b
    top = sorted(counts, key=counts.get, reverse=True)[:256]
    pal = [tuple(v // counts[k] for v in sums[k]) for k in top]
    nearest = {}
    for key in counts:
        r, g, b = (key[0] << 3) + 4, (key[1] << 3) + 4, (key[2] << 3) + 4
        nearest[key] = min(range(len(pal)),
                           key=lambda i: (pal[i][0] - r) ** 2 + (pal[i][1] - g) ** 2 + (pal[i][2] - b) ** 2)
    return pal, nearest


def write_png(path, w, h, pixels, pal, nearest):
    raw = bytearray()
    for line in pixels:
        raw.append(0)
        raw.extend(nearest[(r >> 3, g >> 3, b >> 3)] for r, g, b in line)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)))
        f.write(chunk(b"PLTE", bytes(v for c in pal for v in c)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    src, dst = sys.argv[1], sys.argv[2]
    k = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    w, h, ch, rows = read_png(src)
    ow, oh, px = shrink(w, h, ch, rows, k)
    pal, nearest = palette_of(px)
    write_png(dst, ow, oh, px, pal, nearest)


if __name__ == "__main__":
    main()
