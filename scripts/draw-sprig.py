#!/usr/bin/env python3
"""Draws Sprig, Ombrel's pixel-art character, as a folder of PNG frames for `ombrel --make-character`.

    scripts/draw-sprig.py FOLDER      writes FOLDER/Sprig/<Animation>/<n>[-<ms>ms].png and FOLDER/Sprig/character.txt

The build runs it and then `ombrel --make-character`, so the shipped Sprig.ACS is made the way anyone makes a
character. Every pixel is computed here from a pose; nothing is read from elsewhere. The PNG writer is our own
(zlib and struct from the standard library).
"""
import math
import os
import struct
import sys
import zlib

# Drawn on a 92 x 90 grid, each cell two pixels: a 184 x 180 character, the size of the other two.
GW, GH, SCALE = 92, 90, 2

INK = (34, 58, 30, 255)
BODY = (104, 178, 76, 255)
SHADE = (78, 146, 60, 255)
LIGHT = (160, 214, 120, 255)
LEAF = (136, 200, 64, 255)
WHITE = (255, 255, 255, 255)
PUPIL = (26, 32, 28, 255)
MOUTH = (120, 36, 44, 255)
CHEEK = (240, 140, 130, 255)
SKY = (90, 140, 220, 255)
CLEAR = (0, 0, 0, 0)


def png(path, pixels, width, height):
    """Writes RGBA rows as a PNG: signature, IHDR, one IDAT, IEND."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def pose(**changes):
    base = dict(dy=0, eyes="open", look=(0, 0), mouth="closed", left=0, right=0, leaf=0, squash=0, zzz=False,
                idea=False)
    base.update(changes)
    return base


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def draw(p):
    grid = [[CLEAR] * GW for _ in range(GH)]

    def put(x, y, colour):
        if 0 <= x < GW and 0 <= y < GH:
            grid[y][x] = colour

    def ellipse(cx, cy, rx, ry, colour):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if inside_ellipse(x + 0.5, y + 0.5, cx, cy, rx, ry):
                    put(x, y, colour)

    def outlined(cx, cy, rx, ry, colour):
        ellipse(cx, cy, rx + 1.2, ry + 1.2, INK)
        ellipse(cx, cy, rx, ry, colour)

    def line(x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    put(int(x) + dx, int(y) + dy, colour)

    dy = p["dy"]
    squash = p["squash"]
    cx, cy = 46, 60 + dy
    rx, ry = 28 + squash, 24 - squash

    # Arms first, so the body covers their roots: 0 down, 1 out, 2 up.
    for side, raised in ((-1, p["left"]), (1, p["right"])):
        ax, ay = cx + side * (rx - 2), cy + 4
        angle = {0: 2.2, 1: 0.3, 2: -0.9}[raised]
        ex, ey = ax + side * 12 * math.cos(angle), ay + 12 * math.sin(angle)
        line(ax, ay, ex, ey, INK, 4)
        ellipse(ex + 1.5, ey + 1.5, 3.2, 3.2, INK)
        ellipse(ex + 1.5, ey + 1.5, 2.2, 2.2, BODY)

    # The sprout: a stem and two leaves that lean with the pose.
    top = cy - ry
    lean = p["leaf"]
    line(cx, top + 1, cx + lean * 2, top - 9, INK, 2)
    outlined(cx - 6 + lean * 3, top - 10, 6, 3, LEAF)
    outlined(cx + 6 + lean * 3, top - 12, 6, 3, LEAF)

    outlined(cx, cy, rx, ry, BODY)
    ellipse(cx, cy + ry * 0.45, rx * 0.8, ry * 0.45, SHADE)
    ellipse(cx - rx * 0.45, cy - ry * 0.5, 5, 3, LIGHT)

    # Eyes.
    lx, ly = p["look"]
    for ex in (cx - 10, cx + 10):
        ey = cy - 5
        state = p["eyes"]
        if state == "closed":
            line(ex - 4, ey + 1, ex + 4, ey + 1, INK, 2)
        elif state == "happy":
            line(ex - 4, ey + 2, ex, ey - 2, INK, 2)
            line(ex, ey - 2, ex + 4, ey + 2, INK, 2)
        else:
            r = 7 if state == "wide" else 6
            outlined(ex, ey, r - 1, r, WHITE)
            ellipse(ex + lx * 2, ey + ly * 2 + 1, 2.6, 3, PUPIL)
            put(int(ex + lx * 2) + 1, int(ey + ly * 2) - 1, WHITE)
            if state == "half":
                for y in range(int(ey - r - 1), int(ey)):
                    for x in range(int(ex - r - 1), int(ex + r + 2)):
                        if inside_ellipse(x + 0.5, y + 0.5, ex, ey, r + 1, r + 1):
                            put(x, y, BODY)
                line(ex - r, ey, ex + r, ey, INK, 1)
    ellipse(cx - 17, cy + 4, 3, 2, CHEEK)
    ellipse(cx + 17, cy + 4, 3, 2, CHEEK)

    # Mouth.
    mouth, my = p["mouth"], cy + 8
    if mouth == "closed":
        line(cx - 4, my, cx + 4, my, INK, 1)
    elif mouth == "smile":
        line(cx - 5, my - 1, cx - 2, my + 2, INK, 1)
        line(cx - 2, my + 2, cx + 2, my + 2, INK, 1)
        line(cx + 2, my + 2, cx + 5, my - 1, INK, 1)
    else:
        rx_m, ry_m = {"small": (4, 2), "open": (5, 4), "round": (3, 3.5)}[mouth]
        outlined(cx, my + 1, rx_m, ry_m, MOUTH)

    if p["zzz"]:
        for i, (zx, zy) in enumerate(((70, 24), (77, 16), (84, 8))):
            size = 3 + i
            line(zx, zy, zx + size, zy, SKY, 1)
            line(zx + size, zy, zx, zy + size, SKY, 1)
            line(zx, zy + size, zx + size, zy + size, SKY, 1)
    if p["idea"]:
        outlined(76, 14, 5, 5, (255, 214, 90, 255))
        line(75, 19, 77, 19, INK, 1)

    return [[grid[y // SCALE][x // SCALE] for x in range(GW * SCALE)] for y in range(GH * SCALE)]


def animations():
    smile = "smile"
    a = {}
    a["RestPose"] = [(pose(mouth=smile), 0)]
    a["Blink"] = [(pose(eyes="half", mouth=smile), 60), (pose(eyes="closed", mouth=smile), 80),
                  (pose(eyes="half", mouth=smile), 60)]
    a["Greet"] = [(pose(left=1, right=1, mouth="open", dy=-2), 150), (pose(left=2, right=2, eyes="happy",
                  mouth="open", dy=-5), 300), (pose(left=2, right=2, eyes="happy", mouth=smile, dy=-2), 300),
                  (pose(left=1, right=1, mouth=smile), 150)]
    a["Wave"] = [(pose(right=1, mouth=smile), 120)] + [(pose(right=2 if i % 2 == 0 else 1, mouth=smile,
                 eyes="happy"), 160) for i in range(6)]
    a["Read"] = [(pose(look=(0, 1), mouth="closed"), 600), (pose(look=(-1, 1), mouth="closed"), 400),
                 (pose(look=(1, 1), mouth="closed"), 400)]
    a["Think"] = [(pose(look=(-1, -1), leaf=-1), 400), (pose(look=(-1, -1), leaf=1, idea=True), 500),
                  (pose(look=(0, -1), leaf=0, idea=True, mouth=smile), 400)]
    a["Explain"] = [(pose(left=1, mouth="small"), 250), (pose(left=1, right=1, mouth="open"), 250),
                    (pose(right=1, mouth=smile), 250)]
    a["Surprised"] = [(pose(eyes="wide", mouth="round", squash=2), 100), (pose(eyes="wide", mouth="round", dy=-6,
                      squash=-2, left=2, right=2), 300), (pose(eyes="wide", mouth="small"), 300)]
    a["Congratulate"] = [(pose(left=2, right=2, eyes="happy", mouth="open", dy=-6 if i % 2 else 0,
                          squash=0 if i % 2 else 2), 140) for i in range(6)]
    a["SpeakClosed"] = [(pose(mouth="closed"), 0)]
    a["SpeakSmall"] = [(pose(mouth="small"), 0)]
    a["SpeakOpen"] = [(pose(mouth="open"), 0)]
    a["SpeakRound"] = [(pose(mouth="round"), 0)]
    a["IdleLookAround"] = [(pose(look=(-1, 0), mouth=smile), 500), (pose(look=(1, 0), mouth=smile), 500),
                           (pose(look=(0, -1), mouth=smile), 400), (pose(mouth=smile), 200)]
    a["IdleBounce"] = [(pose(squash=3, mouth=smile), 120), (pose(dy=-6, squash=-2, mouth=smile), 160),
                       (pose(dy=-8, mouth=smile, eyes="happy"), 160), (pose(dy=-4, mouth=smile), 120),
                       (pose(squash=2, mouth=smile), 120), (pose(mouth=smile), 120)]
    a["IdleSway"] = [(pose(leaf=s, mouth=smile), 220) for s in (-1, 0, 1, 0, -1, 0)]
    a["IdleDoze"] = [(pose(eyes="half", leaf=-1), 400), (pose(eyes="closed", leaf=-1, zzz=True), 1200),
                     (pose(eyes="closed", leaf=-1, zzz=True, squash=1), 1200), (pose(eyes="half"), 300)]
    return a


STATEMENTS = """# Sprig, a little sprout of a creature, drawn in pixels by scripts/draw-sprig.py.
name Sprig
voice name=en-gb variant=m3 pitch=62 range=70 rate=170
sound boing 300 700 150 24
sound pop 400 1000 70 26
sound snore 180 120 600 14 noise
frame Greet/2-300ms.png sound=boing
frame Surprised/2-300ms.png sound=pop
frame IdleBounce/2-160ms.png sound=boing
frame IdleDoze/2-1200ms.png sound=snore
"""


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.join(sys.argv[1], "Sprig")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "character.txt"), "w", encoding="utf-8") as f:
        f.write(STATEMENTS)
    for name, frames in animations().items():
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        for i, (p, ms) in enumerate(frames, start=1):
            stem = f"{i}-{ms}ms" if ms and ms != 100 else str(i)
            png(os.path.join(folder, stem + ".png"), draw(p), GW * SCALE, GH * SCALE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
