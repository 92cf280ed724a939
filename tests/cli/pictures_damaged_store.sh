# The pictures a child made (decorated cakes under camera/zvCake/) survive a store that cannot
# be read: a store set aside as unusable may name them, so none it names is removed, at that
# start or the next. A picture folder that is a link out of the data folder is never pruned.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'
home() { "$TOWN" --headless --data "$1" --enter zvhome --params "$PARAMS" --frames 20 --dump "$2" 2> "$2.err" ||
  { tail "$2.err" >&2; fail "the home on $1 ended badly"; }; }

# A data folder whose saved ground floor has a cake with its picture, and a picture nothing names.
home fresh fresh.json
mkdir -p fresh/camera/zvCake
printf 'png' > fresh/camera/zvCake/17.png
printf 'png' > fresh/camera/zvCake/18.png
python3 - fresh/storage.sqlite "$PWD/fresh/camera/zvCake/17.png" <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
key = "market_zvhome_MARKET_NOW_UI_CONFIGS/11/1"
lst = json.loads(db.execute("SELECT value FROM kv WHERE key=?", (key,)).fetchone()[0])
lst.append({"node": "D_foodCake", "params": {"position": [900, 200], "imgName": sys.argv[2]}})
db.execute("UPDATE kv SET value=? WHERE key=?", (json.dumps(lst), key))
db.commit()
EOF

# How each store is damaged.
for how in garbage truncated shape; do
  cp -r fresh "$how"
  python3 - "$how/storage.sqlite" "$how" <<'EOF'
import os, sqlite3, sys
path, how = sys.argv[1:]
if how == "garbage":
    data = bytearray(open(path, "rb").read())
    data[100:4096] = os.urandom(3996)
    open(path, "wb").write(bytes(data))
elif how == "truncated":
    data = open(path, "rb").read()
    open(path, "wb").write(data[: len(data) // 2 + 7])
elif how == "shape":
    db = sqlite3.connect(path)
    rows = db.execute("SELECT key, value FROM kv").fetchall()
    db.execute("DROP TABLE kv")
    db.execute("CREATE TABLE kv(k TEXT, v TEXT)")
    db.executemany("INSERT INTO kv VALUES(?, ?)", rows)
    db.commit()
EOF
  for run in 2 3; do
    home "$how" "$how-$run.json"
    [ -f "$how/camera/zvCake/17.png" ] || { grep -h "IO\|STORAGE" "$how-$run.json.err" >&2; fail "$how, start $run: the cake's picture was removed"; }
  done
done

# A picture folder linked out of the data folder keeps what lies there.
cp -r fresh linked
mkdir outside
mv linked/camera/zvCake/18.png outside/
rm -r linked/camera/zvCake
ln -s "$PWD/outside" linked/camera/zvCake
home linked linked.json
[ -f outside/18.png ] || fail "a picture outside the data folder was removed through a link"
json linked.json 'assert any("outside the data folder" in l for l in d["log"]), [l for l in d["log"] if "[IO]" in l]'

# A healthy store still prunes what nothing names, and keeps the cake's.
home fresh fresh-2.json
[ -f fresh/camera/zvCake/17.png ] && [ ! -f fresh/camera/zvCake/18.png ] || fail "the healthy store did not prune as it should"
echo "pictures_damaged_store: ok"
