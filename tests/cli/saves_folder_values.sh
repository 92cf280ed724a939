# The data folder and the values a run is given: a folder that cannot be written shows the saved
# town and keeps play in memory; a folder another game holds is refused with its reason; bad
# settings and parameters exit 2 with a one-line reason; a floor or strip position out of range
# opens the place.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
chmod 755 "$WORK"

# ---- bad values: exit 2, one line that says why ----
while IFS='|' read -r args reason; do
  [ -n "$args" ] || continue
  set +e
  eval "\"\$TOWN\" --headless --data data-bad --enter bakery $args" > out.txt 2> err.txt
  rc=$?
  set -e
  [ $rc -eq 2 ] || fail "$args: exit 2 expected, got $rc"
  head -1 err.txt | grep -qF -- "$reason" || { cat err.txt >&2; fail "$args: the reason must say '$reason'"; }
  [ ! -e data-bad/storage.sqlite ] || fail "$args: nothing may run"
done <<'CASES'
--set MARKET_BG_SCALE2=0|MARKET_BG_SCALE2=0: a number from 0.05 to 20
--set MARKET_BG_SCALE2=abc|MARKET_BG_SCALE2=abc: a number from 0.05 to 20
--set MARKET_BG_SCALE2=1e999|a number from 0.05 to 20
--set X_OFFSET=nan|X_OFFSET=nan: a number
--set IS_MARKET_NIGHT=2|IS_MARKET_NIGHT=2: a boolean (0, 1, true or false)
--set IS_LOW_DEVICE=yes|IS_LOW_DEVICE=yes: a boolean
--set HOST_FESTIVAL=easter|HOST_FESTIVAL=easter: one of christmas,halloween,none
--set HOST_AB_USER_TYPE=1.5|HOST_AB_USER_TYPE=1.5: a whole number
--set HOST_LANGUAGE=|HOST_LANGUAGE=: a text that is not empty
--params '[1,2,3]'|--params needs a JSON object: not an object
--params ''|--params needs a JSON object: nothing given
--params '"text"'|--params needs a JSON object: not an object
--params '{"nowIndex":'|--params needs a JSON object: line 1
CASES

# Good values are taken with their type: 0 is off, and the night stays off. A dump into a
# folder that is not there yet makes it, as a screenshot does.
"$TOWN" --headless --data data-ok --enter bakery --set IS_MARKET_NIGHT=0 --set MARKET_BG_SCALE2=0.5 \
  --frames 2 --dump new/ok.json --screenshot new2/ok.png 2> ok.err || { cat ok.err >&2; fail "good settings must run"; }
[ -s new2/ok.png ] || fail "the screenshot's folder is made"
json new/ok.json '
assert d["strip"]["scale"] == 0.5, d["strip"]
assert not any("ignored setting" in l for l in d["log"])
' || fail "good settings taken as given"

# ---- a floor the place does not have, a strip position beyond it ----
for run in "bakery 5 1" "diyhotel 4 1" "zvhome 0 2"; do
  set -- $run
  "$TOWN" --headless --data "data-floor-$1" --enter "$1" --params "{\"nowIndex\":$2}" --frames 5 \
    --dump "floor-$1.json" 2> /dev/null || fail "$1 floor $2: the place must open"
  json "floor-$1.json" "
assert d['mainLayer']['_nowIndex'] == $3, d['mainLayer']
assert any(l.startswith('[SCENE] no floor $2 in $1; opening its default floor') for l in d['log']), [l for l in d['log'] if 'floor' in l][:5]
" || fail "$1 floor $2: the default floor with the one log line"
done

# A strip position beyond float range: the place and its bars are drawn.
"$TOWN" --headless --data data-far --enter diyvilla --params '{"nowBgPoint":[1e308,0]}' --frames 5 \
  --screenshot far.png --dump far.json 2> /dev/null || fail "a strip far off must open the villa"
json far.json '
import math
assert math.isfinite(d["strip"]["x"]) and -20000 < d["strip"]["x"] <= 0, d["strip"]
assert any("out of range" in l or "beyond the place" in l for l in d["log"])
' || fail "the villa's strip is brought back into the place, with a log line"
python3 - far.png <<'PY' || fail "the frame with a strip far off is not black"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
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
lit = 0
prev = bytearray(stride)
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
    lit += sum(1 for x in range(0, stride, bpp * 8) if max(line[x:x + 3]) > 16)
    prev = line
assert lit > (w * h // 8) // 4, lit
PY

# ---- a saved town in a folder that cannot be written ----
"$TOWN" --headless --data data --enter bakery --frames 5 2> /dev/null
python3 - <<'PY' || fail "a saved bakery to mark"
import json, sqlite3
db = sqlite3.connect("data/storage.sqlite")
key = "market_bakery_MARKET_NOW_UI_CONFIGS/21/1"
entries = json.loads(db.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()[0])
entries.append({"node": "D_cup", "params": {"position": [700, 90], "saveMark": 77}})
db.execute("UPDATE kv SET value = ? WHERE key = ?", (json.dumps(entries), key))
db.commit()
PY
rm -f data/storage.sqlite-wal data/storage.sqlite-shm
chmod -R a+rX data
chmod -R a-w data
mkdir -m 777 out
before="$(md5sum data/storage.sqlite)"
# As a user that cannot write the folder (root writes anywhere).
as_reader() { if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }
as_reader "$TOWN" --headless --data data --enter bakery --frames 5 --monkey 20 --monkey-stay \
  --dump out/ro.json 2> out/ro.err || { cat out/ro.err >&2; fail "a read-only folder must run (exit 0)"; }
[ "$(grep -c "cannot be written" out/ro.err)" = 1 ] || { cat out/ro.err >&2; fail "stderr says once that the folder cannot be written"; }
grep -q "the saved town is shown" out/ro.err || fail "stderr says the saved town is shown"
json out/ro.json '
marks = [e for e in d["savedLayouts"]["bakery"]["21"]["1"] if e.get("params", {}).get("saveMark") == 77]
assert len(marks) == 1, "the saved town is read"
' || fail "the saved town (with its marked cup) is shown"
[ "$(md5sum data/storage.sqlite)" = "$before" ] || fail "the read-only store was changed"
set +e
as_reader "$TOWN" --headless --data data --enter bakery --frames 5 --monkey 20 --monkey-stay --strict \
  --dump out/strict.json 2> out/strict.err
rc=$?
set -e
[ $rc -ne 0 ] || fail "--strict: a run whose play could not be written must fail"
grep -q "could not be written" out/strict.err || fail "--strict says what was not written"
chmod -R u+w data

# ---- a folder another game holds ----
cp -r data held
"$TOWN" --headless --data held --enter bakery --frames 100000000 > /dev/null 2>&1 &
first=$!
# A loaded machine (a sanitizer build among many tests) may take long to start the first game.
# The kernel's lock table says when it holds the folder's lock: a probe that took the lock
# itself, even for a moment, could meet the game's start and make it find the folder held.
held=0
for _ in $(seq 1200); do
  ino=$(stat -c %i held/storage.sqlite.lock 2> /dev/null || true)
  if [ -n "$ino" ] && grep -Eq "FLOCK +ADVISORY +WRITE +$first +[0-9a-f]+:[0-9a-f]+:$ino " /proc/locks; then held=1; break; fi
  sleep 0.1
done
[ $held -eq 1 ] || { kill "$first" 2> /dev/null || true; fail "the first game never took the folder's lock"; }
set +e
"$TOWN" --headless --data held --enter bakery --frames 5 > /dev/null 2> held.err
rc=$?
set -e
kill "$first" 2> /dev/null || true
wait "$first" 2> /dev/null || true
[ $rc -eq 1 ] || fail "a second game on one folder must be refused (exit 1), got $rc"
grep -q "is in use by another game (process $first)" held.err || { cat held.err >&2; fail "the refusal names the other game"; }
# Once the first game is gone the folder opens as ever.
"$TOWN" --headless --data held --enter bakery --frames 5 2> /dev/null || fail "the folder opens once it is free"
echo "saves_folder_values: ok"
