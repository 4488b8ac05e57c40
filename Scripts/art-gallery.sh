#!/usr/bin/env bash
# Renders the sprite art and writes one review picture per family: every species' contact sheet of the
# family side by side, in <build>/Art/gallery/<family>.png. A folder no family below names lands in
# "others.png", so nothing drawn is left out.
# Usage: Scripts/art-gallery.sh [build directory, default build/default]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset default -S "$root" >/dev/null
fi
taskset -c 2-7 cmake --build "$build" --parallel 3 --target GlimmetsArt >/dev/null
out="$build/Art/gallery"
mkdir -p "$out"

python3 - "$root/Art" "$build/Art" "$out" <<'PY'
import fnmatch, os, struct, sys, zlib

art, sheets, out = sys.argv[1:4]

# Families by folder name (shell patterns, first match wins).
FAMILIES = [
    ("bobbleheads", ["*-bobblehead", "existential-dread-coffee-drinker", "bobble-spring"]),
    ("zuzoro-rozav", ["ame", "duve", "dizu", "zadi", "zira", "zireduv"]),
    ("rezor-erarovud", ["dedaz", "raridoz-ova", "ruriro", "veveru", "viraze", "vuzi", "zeviriz", "zororuzez",
                        "silly-penguins-props"]),
    ("silly-turtles", ["vidaz", "doveva*", "radov*", "doredu*", "duvived*", "didida*", "silly-turtle-*"]),
    ("tiny-kaiju", ["vodizada", "zidavivude", "zozizaviro", "vaziver", "rareduzude", "tiny-kaiju-*"]),
    ("overly-grumpy-cats", ["overly-grumpy-cats", "crankles", "grumble", "grumbleton", "lord-void", "munch",
                            "princess-displeasure", "roamer", "scratch", "shimmy", "sir-hissington", "stretch",
                            "tiny-fury"]),
    ("neon-gauntlet", ["beer-bottle", "police-baton", "trash-bin"]),
]


def family(folder):
    for name, patterns in FAMILIES:
        if any(fnmatch.fnmatch(folder, p) for p in patterns):
            return name
    return "others"


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = head
    channels = {6: 4, 2: 3}.get(colour)
    if depth != 8 or channels is None or interlace:
        sys.exit(f"{path}: only 8-bit RGB(A), non-interlaced PNGs are read")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if filter_type == 1: line[i] = (line[i] + left) & 255
            elif filter_type == 2: line[i] = (line[i] + up) & 255
            elif filter_type == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif filter_type == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if channels == 4 else
                    b"".join(bytes(line[x:x + 3]) + b"\xff" for x in range(0, stride, 3)))
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path + ".part", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    os.replace(path + ".part", path)


groups = {}
for folder in sorted(os.listdir(art)):
    sheet = os.path.join(sheets, folder + "-contact-sheet.png")
    if os.path.isdir(os.path.join(art, folder)) and os.path.exists(sheet):
        groups.setdefault(family(folder), []).append(sheet)

gap, backdrop = 16, b"\x1c\x1d\x24\xff"
for name, files in sorted(groups.items()):
    images = [read_png(f) for f in files]
    width = sum(w for w, _, _ in images) + gap * (len(images) + 1)
    height = max(h for _, h, _ in images) + 2 * gap
    rows = [bytearray(backdrop * width) for _ in range(height)]
    x = gap
    for w, h, image_rows in images:
        for y, row in enumerate(image_rows):
            rows[gap + y][x * 4:(x + w) * 4] = row
        x += w + gap
    target = os.path.join(out, name + ".png")
    write_png(target, width, height, [bytes(r) for r in rows])
    print(f"{target}: {len(files)} sheet(s)")
PY
