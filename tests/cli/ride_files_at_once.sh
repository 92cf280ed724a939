# A character that rides to another floor or place is filed there in the step that starts the
# ride: while the old place still runs, the stores hold it once, on the floor it goes to (its
# list, or its arrivals while that list is empty), and never on the floor it leaves. Each case
# dumps the stores every quarter second of the ride and counts the character over all of them
# (every package's saved lists and arrivals, the role bar), and again at the next start.
#   upstairs:  the home's player character onto the stairs of the ground floor;
#   downstairs: a bar adult let go straight from the bar onto the upper floor's stairs;
#   backdoor:  a bar child through the supermarket's back door to the town map.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
cat >> count.py <<'EOF'
import glob
def dumped(path, cls, tag):
    s = json.load(open(path))["storage"]
    return {k: n for k, v in s.items() if is_store(k)
            for n in [sum(1 for e in entries(v) if match(e, cls, tag))] if n}
def running(path):
    sc = json.load(open(path)).get("scene") or {}
    return sc.get("name"), (sc.get("params") or {}).get("nowIndex")
def check(name, cls, tag, scene, floor, target):
    early = False
    for path in sorted(glob.glob(name + "-d*.json")):
        where = dumped(path, cls, tag)
        assert sum(where.values()) == 1, (path, "held", where)
        if running(path) == (scene, floor) and any(k.endswith("/" + target) for k in where): early = True
    assert early, "never filed on " + target + " while the place it leaves still ran"
    later = count("data-" + name + "/storage.sqlite", cls, tag)
    assert later == 1, ("next start", later)
EOF

# name | scene | floor | steps (\n between lines) | class | tag | the store it goes to
cases=(
  'upstairs|zvhome|1|dragnode R_zv S_stairs 0.5|R_zv||arrivals/11/2'
  'downstairs|zvhome|2|tap 60 60\nwait 1\ndragnode R_adult@2 S_stairs 0.6|R_adult|2|arrivals/11/1'
  'backdoor|supermarket|1|scroll -6576\nwait 0.3\ntap 60 60\nwait 1\ntapnode S_backdoor\nwait 1\ndragnode R_child@4 880.2 336.2 0.5|R_child|4|arrivals/1/1'
)
failed=()
for c in "${cases[@]}"; do
  IFS='|' read -r name scene floor steps cls tag target <<< "$c"
  params="{\"nowIndex\":$floor,\"disableNewUserGuide\":true}"
  { printf 'wait 0.5\n%b\n' "$steps"; for i in $(seq -w 1 16); do printf 'wait 0.25\ndump %s-d%s.json\n' "$name" "$i"; done; } > "$name.txt"
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --script "$name.txt" --frames 10 --strict \
    2> "$name.err" || { tail "$name.err" >&2; fail "$name: the ride ended badly"; }
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --frames 10 --strict 2> "$name-2.err" \
    || { tail "$name-2.err" >&2; fail "$name: the next start ended badly"; }
  py "check('$name', '$cls', '$tag', '$scene', $floor, '$target')" || failed+=("$name")
done
[ ${#failed[@]} -eq 0 ] || fail "a ride filed its character late, twice or nowhere: ${failed[*]}"
echo "ride files at once: ok"
