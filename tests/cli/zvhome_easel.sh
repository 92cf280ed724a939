# The easel on the ground floor: a tap on its top pulls the paper down, the brush pen dragged
# over the paper blots it, and a second run shows the paper as it was drawn.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# Red, green, blue and alpha of a pixel of a PNG, (x, y) counted from the bottom left.
pixel() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys, zlib
path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
bpp = {2: 3, 6: 4}[ctype]
raw = zlib.decompress(idat)
stride = w * bpp
rows, prev = [], bytearray(stride)
for r in range(h):
    f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px = rows[h - 1 - y][x * bpp:(x + 1) * bpp]
print(*px, *([] if bpp == 4 else [255]))
PY
}

# Where the home puts the easel and the brush pen (strip at x 0, scale 1 on this screen).
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --frames 10 --dump at.json
json at.json '
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
stand = next(find(d["nodes"], "S_drawBorad"))
pen = next(p for p in find(d["nodes"], "D_pen") if p["tag"] == 1)
assert stand["world"] == [620, 560], stand["world"]
assert pen["world"] == [885, 225], pen["world"]
' || fail "the easel and the brush pen where this check expects them"
cp -r data control

# Run 1: open the stand, drag the brush pen by its tip over the paper, let the blots spread.
printf 'tap 620 550\nwait 1\ndrag 885 226 612 425 1\nwait 1.5\n' > draw.txt
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --script draw.txt \
  --dump drawn.json --strict || fail "the drawing script"
[ -f data/camera/homedrawpaper/1.png ] || fail "the paper's picture file is written"
# The control only opens the stand.
printf 'tap 620 550\nwait 2\n' > open.txt
"$TOWN" --headless --data control --enter zvhome --params '{"nowIndex":1}' --script open.txt
[ ! -f control/camera/homedrawpaper/1.png ] || fail "no picture without drawing"

# The picture holds the blots: cleared where the brush went, paper elsewhere. The canvas
# (49 x 119) covers the screen from (594, 389), so the stroke's end (612, 425) is (18, 36).
read -r _ _ _ blot_a <<< "$(pixel data/camera/homedrawpaper/1.png 18 36)"
read -r _ _ _ paper_a <<< "$(pixel data/camera/homedrawpaper/1.png 24 100)"
[ "$blot_a" -eq 0 ] || fail "the brush cleared the paper where it went (alpha $blot_a)"
[ "$paper_a" -gt 0 ] || fail "the rest of the paper is kept (alpha $paper_a)"

# Run 2: the paper starts from what was drawn, the stand still open; the control's paper is
# blank.
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --frames 30 --dump again.json \
  --screenshot again.png
json again.json '
assert any(l.startswith("[DRAW] easel paper\t1\tstarts from its saved picture") for l in d["log"]), d["log"][-5:]
lst = d["savedLayouts"]["zvhome"]["11"]["1"]
stand = next(e for e in lst if e["node"] == "S_drawBorad")
assert stand["params"]["isOpen"] is True, stand
' || fail "the second run shows what was drawn"
"$TOWN" --headless --data control --enter zvhome --params '{"nowIndex":1}' --frames 30 --dump plain.json \
  --screenshot plain.png
json plain.json '
assert not any("starts from its saved picture" in l for l in d["log"]), "blank paper"
' || fail "an untouched easel starts blank"
# On screen: the blot shows where the brush went; the rest of the paper looks as in the control.
[ "$(pixel again.png 612 425)" != "$(pixel plain.png 612 425)" ] || fail "the blot is on screen"
[ "$(pixel again.png 618 485)" = "$(pixel plain.png 618 485)" ] || fail "the rest of the paper as drawn"
echo "zvhome easel: ok"
