# Shared helpers of the executable checks: $TOWN is the game, $ROOT the source tree.
set -euo pipefail
TOWN="$1"
ROOT="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export TOWN_QUIET=1
fail() { echo "FAIL: $*" >&2; exit 1; }
# `json FILE CODE` runs python CODE with the parsed FILE as `d`; `walk(n)` yields every node of
# a dump tree below and with `n`, each with its parent.
JSON_PRELUDE='
def walk(n, parent=None):
    yield n, parent
    for c in n.get("children", []): yield from walk(c, n)
'
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1]))
$JSON_PRELUDE
$2" "$1"; }
# `holder_of FILE CLASS TAG` prints the class of the node that holds the first CLASS@TAG of a
# dump's tree, the strip's own nodes first ("none" when there is none).
holder_of() {
  json "$1" "
def find(n):
    for c in n['children']:
        if c['node'] == '$2' and c['tag'] == $3: return n
    for c in n['children']:
        r = find(c)
        if r: return r
strip = next((n for n, _ in walk(d['nodes']) if n['node'] == 'Strip'), d['nodes'])
h = find(strip)
print(h['node'] if h else 'none')"
}

# One random play: `run_monkey NAME SCENE PARAMS EVENTS [SCRIPT] [SEED] [ROAM]` enters SCENE with
# PARAMS (after SCRIPT, when given), sends EVENTS random taps and drags that keep to the place
# (--monkey-stay; with ROAM set to "roam" the play goes wherever the taps lead), and fails on a
# sanitizer report, a non-zero exit, any error that reached the script error hook, or a thing
# the town's ledger finds held more than once at the end.
run_monkey() {
  local name="$1" scene="$2" params="$3" events="$4" script="${5:-}" seed="${6:-1}" roam="${7:-}"
  local stay="--monkey-stay"
  [ "$roam" = roam ] && stay=""
  set +e
  "$TOWN" --headless --data "data-$name" --seed "$seed" --enter "$scene" --params "$params" \
    ${script:+--script "$script"} --monkey "$events" $stay --strict --dump "$name.json" 2> "$name.err"
  local rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$name.err"; then
    head -40 "$name.err" >&2
    fail "sanitizer report during the $name monkey"
  fi
  [ $rc -eq 0 ] || { tail -20 "$name.err" >&2; fail "$name monkey ended with exit code $rc"; }
  json "$name.json" '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the $name monkey"
  json "$name.json" '
ledger = [l for l in d["log"] if l.startswith("[LEDGER]")]
assert ledger and ledger[0].endswith("each once"), ledger[:6]
' || fail "the town ledger after the $name monkey holds a thing more than once"
}

# `store_counter` writes count.py into the working folder, and `py CODE` runs CODE with it:
# `count DB CLS TAG` counts the entries of class CLS (and tag TAG unless empty) at any depth of
# every store; `table FILE CLS TAG` those of a table; `inbar DB CLS TAG` those in the role bar;
# `dumped DUMP CLS TAG [KEY]` those in the stores a dump shows (or in its store KEY alone).
store_counter() {
  cat > count.py <<'EOF'
import json, sqlite3, sys
def entries(v):
    if isinstance(v, dict):
        if isinstance(v.get("node"), str) and isinstance(v.get("params"), dict): yield v
        for x in v.values(): yield from entries(x)
    elif isinstance(v, list):
        for x in v: yield from entries(x)
def match(e, cls, tag):
    return e["node"] == cls and (tag == "" or e["params"].get("tag") == int(tag))
def is_store(key):
    return "_MARKET_NOW_UI_CONFIGS/" in key or key in ("ROLE_BAR_ROLES", "MARKET_DIY_ROLE_DISCARD_DATA")
def stores(db):
    for key, value in sqlite3.connect(db).execute("SELECT key, value FROM kv"):
        if is_store(key): yield key, json.loads(value)
def count(db, cls, tag):
    return sum(1 for _, v in stores(db) for e in entries(v) if match(e, cls, tag))
def inbar(db, cls, tag):
    return sum(1 for k, v in stores(db) if k == "ROLE_BAR_ROLES" for e in entries(v) if match(e, cls, tag))
def table(path, cls, tag):
    return sum(1 for e in entries(json.load(open(path))) if match(e, cls, tag))
def dumped(path, cls, tag, key=None):
    s = json.load(open(path))["storage"]
    return sum(1 for k, v in s.items() if (key is None and is_store(k)) or k == key
               for e in entries(v) if match(e, cls, tag))
EOF
}
py() { python3 -c "import sys; sys.path.insert(0, '.'); from count import *; $1"; }

# `run_place NAME DATA SCENE PARAMS [SCRIPT]`: one headless run of SCENE in the data folder DATA
# (the script, else ten frames), strict, dumped to NAME.json, its stderr in NAME.err; a run
# that ends badly fails the check. `run_floor NAME DATA SCENE FLOOR [SCRIPT]` runs the place's
# FLOOR with the new user's guide off.
run_place() {
  local name="$1" data="$2" scene="$3" params="$4" script="${5:-}"
  "$TOWN" --headless --data "$data" --enter "$scene" --params "$params" \
    ${script:+--script "$script"} --frames 10 --strict --dump "$name.json" 2> "$name.err" \
    || { tail "$name.err" >&2; fail "$name: the run ended badly"; }
}
run_floor() {
  run_place "$1" "$2" "$3" "{\"nowIndex\":$4,\"disableNewUserGuide\":true}" "${5:-}"
}

# Script lines that lift each of the first COUNT nodes a selector names and let it go at once
# where it lies: `putback_steps SEL COUNT` (SEL#1 .. SEL#COUNT), for a put-back check's script.
putback_steps() {
  local i
  for i in $(seq "$2"); do echo "dragnode $1#$i $1#$i 0.4"; echo "wait 1.2"; done
}

# The places the sweeps scripts cover, by group: `sweep_runs GROUP` prints its runs, one a line
# (see run_sweeps). Every place, floor and the hub is in one group.
sweep_runs() {
  case "$1" in
    shops) printf '%s\n' "select 1 {}" "christmashouse 1" "couture 1" ;;
    bakery) printf '%s\n' "bakery 1" ;;
    snackstreet) printf '%s\n' "snackstreet 1" ;;
    pets) printf '%s\n' "dormitory 1" "Nursery 1" "Petshop 1" ;;
    supermarket) printf '%s\n' "supermarket 1" ;;
    hospital) printf '%s\n' "hospital 1" "hospital 2" ;;
    mall) printf '%s\n' "luxurymall 1" "luxurymall 2" "luxurymall 3" ;;
    school) printf '%s\n' "seniorhighschool 1" "seniorhighschool 2" ;;
    villa) printf '%s\n' "diyvilla 1" "diyvilla 2" "diyvilla 3" "diyvilla 4" ;;
    hotel) printf '%s\n' "diyhotel 1" "diyhotel 2" "diyhotel 3" ;;
    luxuryhome) printf '%s\n' "diyluxuryhome 1" "diyluxuryhome 2" "diyluxuryhome 3" ;;
    palace) printf '%s\n' "diypalace 1" "diypalace 2" "diycountrysidemanor 1" "diycountrysidemanor 2" ;;
    # The home's floors without the newcomer guide, which is its own layer over the place.
    home) printf '%s\n' 'zvhome 1 {"nowIndex":1,"disableNewUserGuide":true}' \
      'zvhome 2 {"nowIndex":2,"disableNewUserGuide":true}' ;;
    rooms) printf '%s\n' "diyroom 1 {}" 'diyroom 1 {"isDiyhouse":true} diyhouse' "diyroom02 1 {}" "diymushroom 1 {}" ;;
    diyhome) printf '%s\n' "diyhome 1" "diyhome 2" "diyrestaurant 1" "diyrestaurant 2" ;;
    # The DIY rooms and buildings furnished first with a few pieces from their item bars (the
    # second room starts bare), for the drop and release sweeps.
    furnished) printf '%s\n' 'diyroom 1 {} diyroom-furnished sweep_furnish.txt' \
      'diyroom 1 {"isDiyhouse":true} diyhouse-furnished sweep_furnish.txt' 'diyroom02 1 {} diyroom02-furnished sweep_furnish.txt' \
      'diymushroom 1 {} diymushroom-furnished sweep_furnish.txt' 'diyvilla 1 {"nowIndex":1} diyvilla-furnished sweep_furnish.txt' \
      'diyhotel 1 {"nowIndex":1} diyhotel-furnished sweep_furnish.txt' \
      'diyluxuryhome 1 {"nowIndex":1} diyluxuryhome-furnished sweep_furnish.txt' \
      'diypalace 1 {"nowIndex":1} diypalace-furnished sweep_furnish.txt' \
      'diycountrysidemanor 1 {"nowIndex":1} diycountrysidemanor-furnished sweep_furnish.txt' \
      'diyhome 1 {"nowIndex":1} diyhome-furnished sweep_furnish.txt' \
      'diyrestaurant 1 {"nowIndex":1} diyrestaurant-furnished sweep_furnish.txt' ;;
    # Every DIY room and floor furnished at random (seeded by its place in the list): 4 to 7
    # pieces from the item bar, some stacked, some beside the stairs, doors and lifts
    # (tests/cli/sweep_furnish_random.py); the state is "random". Swept with the extended
    # drop and release sweeps (CI's random tests and scripts/soak.sh).
    random) printf '%s\n' 'diyroom 1 {} diyroom-random random:1' 'diyroom 1 {"isDiyhouse":true} diyhouse-random random:2' \
      'diyroom02 1 {} diyroom02-random random:3' 'diymushroom 1 {} diymushroom-random random:4' \
      'diyvilla 1 {"nowIndex":1} diyvilla-random random:5' 'diyvilla 2 {"nowIndex":2} diyvilla-random random:6' \
      'diyvilla 3 {"nowIndex":3} diyvilla-random random:7' 'diyvilla 4 {"nowIndex":4} diyvilla-random random:8' \
      'diyhotel 1 {"nowIndex":1} diyhotel-random random:9' 'diyhotel 2 {"nowIndex":2} diyhotel-random random:10' \
      'diyhotel 3 {"nowIndex":3} diyhotel-random random:11' \
      'diyluxuryhome 1 {"nowIndex":1} diyluxuryhome-random random:12' 'diyluxuryhome 2 {"nowIndex":2} diyluxuryhome-random random:13' \
      'diyluxuryhome 3 {"nowIndex":3} diyluxuryhome-random random:14' \
      'diypalace 1 {"nowIndex":1} diypalace-random random:15' 'diypalace 2 {"nowIndex":2} diypalace-random random:16' \
      'diycountrysidemanor 1 {"nowIndex":1} diycountrysidemanor-random random:17' \
      'diycountrysidemanor 2 {"nowIndex":2} diycountrysidemanor-random random:18' \
      'diyhome 1 {"nowIndex":1} diyhome-random random:19' 'diyhome 2 {"nowIndex":2} diyhome-random random:20' \
      'diyrestaurant 1 {"nowIndex":1} diyrestaurant-random random:21' 'diyrestaurant 2 {"nowIndex":2} diyrestaurant-random random:22' ;;
    *) fail "no sweep group '$1'" ;;
  esac
}

# `run_sweep_group GROUP...`: run_sweeps over the runs of the groups.
run_sweep_group() {
  local g runs=()
  for g in "$@"; do mapfile -t -O "${#runs[@]}" runs < <(sweep_runs "$g"); done
  run_sweeps "${runs[@]}"
}

# The sweeps over a list of places: `run_sweeps RUN...`, each RUN "SCENE FLOOR [PARAMS [NAME
# [SCRIPT]]]" (PARAMS default {"nowIndex":FLOOR}, NAME default SCENE: a scene variant entered by a
# flag; SCRIPT, a touch script in tests/cli/, is played on the run's data folder first).
# SWEEPS names the sweeps to run (default "reach putback taps drops releases"); the runs of one call go
# side by side, at most SWEEP_JOBS at a time (default 1: ctest runs the scripts side by side). A
# run fails on a finding its place's allow file does not list (a sweep's exit code 1) and on a
# sanitizer report. The lines of tests/cli/sweep_pending.txt (or of SWEEP_PENDING, when set):
# "NAME FLOOR" for every sweep, "NAME FLOOR SWEEP" for one, name places still being mended: they
# are skipped, or with SWEEP_ALL=1 run with their findings shown but not failing. With SWEEP_FINDINGS set to a folder, each run's findings are written there as
# NAME-FLOOR.SWEEP.jsonl, and its time in seconds as NAME-FLOOR.SWEEP.time. SWEEP_PART="K/N"
# gives the stretch sweeps `--sweep-part K/N` (one place's sweep spread over several scripts);
# with SWEEP_REPORTS set to a folder, each part writes its report there as
# NAME-FLOOR.SWEEP/partK.json, for `sweep_verdicts` to judge the whole over all parts.
# SWEEP_EVERY_KIND=1 gives the drop and release sweeps `--sweep-every-kind` (CI's sweep tests and
# scripts/soak.sh), but for the places the pending list names "NAME FLOOR SWEEP every-kind": they
# run the plain sweep, or with SWEEP_ALL=1 the extended one, shown but not failing.
run_sweeps() {
  local run scene floor params name script sweep out pending every jobs=() list
  list="${SWEEP_PENDING-$(grep -v '^#' "$ROOT/tests/cli/sweep_pending.txt" 2> /dev/null || true)}"
  for run in "$@"; do
    read -r scene floor params name script <<< "$run"
    [ -n "$params" ] || params="{\"nowIndex\":$floor}"
    [ -n "$name" ] || name="$scene"
    for sweep in ${SWEEPS:-reach putback taps drops releases}; do
      pending=0 every=0
      if grep -qxE "$name $floor( $sweep)?" <<< "$list"; then pending=1; fi
      if [ $pending -eq 1 ] && [ "${SWEEP_ALL:-0}" != 1 ]; then
        echo "pending: $name floor $floor $sweep (skipped)"
        continue
      fi
      if [ "${SWEEP_EVERY_KIND:-0}" = 1 ] && { [ "$sweep" = drops ] || [ "$sweep" = releases ]; }; then
        every=1
        # A place whose extended sweep is still being mended runs the plain one (gated), or with
        # SWEEP_ALL=1 the extended one with its findings shown but not failing.
        if grep -qxF "$name $floor $sweep every-kind" <<< "$list"; then
          if [ "${SWEEP_ALL:-0}" = 1 ]; then pending=1; else every=0; echo "pending: $name floor $floor $sweep every-kind (plain sweep)"; fi
        fi
      fi
      jobs+=("$scene|$floor|$params|$name|$sweep|$pending|$script|$every")
    done
  done
  # One sweep run in the background: its exit code, findings and time go to files.
  sweep_one() {
    local scene="$1" floor="$2" params="$3" name="$4" sweep="$5" script="$6" every="$7" out="sweep-$4-$2-$5" t0 rc part=() rep
    # A run that first plays a script sweeps the place in that state, named by the run's last
    # word ("diyhotel-furnished": "furnished"), whose own allow entries speak for it alone.
    [ -z "$script" ] || part=(--sweep-state "${name##*-}")
    [ "$every" != 1 ] || part+=(--sweep-every-kind)
    if [ -n "${SWEEP_PART:-}" ] && [ "$sweep" != reach ]; then
      part+=(--sweep-part "$SWEEP_PART")
      if [ -n "${SWEEP_REPORTS:-}" ]; then
        rep="$SWEEP_REPORTS/$name-$floor.$sweep"
        mkdir -p "$rep"
        rm -f "$rep/part${SWEEP_PART%/*}.json"
        part+=(--sweep-report "$rep/part${SWEEP_PART%/*}.json")
      fi
    fi
    t0=$(date +%s)
    set +e
    rc=0
    if [ "${script%%:*}" = random ]; then
      # A seeded random furnishing, made for the place as it starts.
      "$TOWN" --headless --data "data-$out" --enter "$scene" --params "$params" --frames 30 --dump "$out.start.json" \
        > /dev/null 2>&1 && python3 "$ROOT/tests/cli/sweep_furnish_random.py" "$out.start.json" "${script#random:}" \
        > "$out.furnish.txt" || { rc=1; echo "cannot make the furnishing $script" >> "$out.err"; }
      rm -rf "data-$out"
      [ $rc -ne 0 ] || "$TOWN" --headless --data "data-$out" --enter "$scene" --params "$params" --script "$out.furnish.txt" \
        > "$out.jsonl" 2> "$out.err" || { rc=1; echo "cannot play $script" >> "$out.err"; }
    elif [ -n "$script" ]; then
      "$TOWN" --headless --data "data-$out" --enter "$scene" --params "$params" --script "$ROOT/tests/cli/$script" \
        > "$out.jsonl" 2> "$out.err" || { rc=1; echo "cannot play $script" >> "$out.err"; }
    fi
    if [ $rc -eq 0 ]; then
      "$TOWN" --headless --data "data-$out" --enter "$scene" --params "$params" "--check-$sweep" "${part[@]}" \
        > "$out.jsonl" 2> "$out.err"
      rc=$?
    fi
    set -e
    echo $rc > "$out.rc"
    echo $(( $(date +%s) - t0 )) > "$out.time"
    rm -rf "data-$out"
  }
  local running=0 job
  for job in "${jobs[@]}"; do
    IFS='|' read -r scene floor params name sweep pending script every <<< "$job"
    sweep_one "$scene" "$floor" "$params" "$name" "$sweep" "$script" "$every" &
    running=$((running + 1))
    if [ $running -ge "${SWEEP_JOBS:-1}" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
  wait || true
  local bad=0 rc open
  for job in "${jobs[@]}"; do
    IFS='|' read -r scene floor params name sweep pending script <<< "$job"
    out="sweep-$name-$floor-$sweep"
    rc=$(cat "$out.rc" 2> /dev/null || echo 99)
    if [ -n "${SWEEP_FINDINGS:-}" ]; then
      local tail="${SWEEP_PART:+.part${SWEEP_PART%/*}}"
      cp "$out.jsonl" "$SWEEP_FINDINGS/$name-$floor.$sweep$tail.jsonl"
      cp "$out.time" "$SWEEP_FINDINGS/$name-$floor.$sweep$tail.time"
    fi
    open=$(grep -cE '"allowed": ?false' "$out.jsonl" || true)
    if [ "$pending" -eq 1 ]; then
      if [ "$rc" -eq 0 ]; then echo "note: $name floor $floor ($sweep) is clean; it can leave the pending list"; fi
      echo "pending: $name floor $floor $sweep: $open finding(s) not allowed ($(cat "$out.time") s)"
      continue
    fi
    if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$out.err"; then
      head -40 "$out.err" >&2
      echo "FAIL: sanitizer report in the $sweep sweep of $name floor $floor" >&2
      bad=1
      continue
    fi
    if [ "$rc" -ne 0 ]; then
      echo "FAIL: $sweep sweep of $name floor $floor (exit $rc): $open finding(s) not allowed" >&2
      grep -E '"allowed": ?false' "$out.jsonl" | head -20 >&2 || true
      tail -3 "$out.err" >&2
      bad=1
    else
      echo "ok: $name floor $floor $sweep ($(cat "$out.time") s)"
    fi
  done
  [ $bad -eq 0 ] || fail "sweeps found faults outside the allow files"
}

# The verdicts of split sweeps: `sweep_verdicts SWEEP RUN...` (runs as run_sweeps takes them)
# judges each place's findings over the reports its parts wrote to SWEEP_REPORTS (see
# run_sweeps), so that a split sweep fails as the whole would: on a finding its allow file does
# not list, and on an allow entry that no part used (stale). Pending places are skipped.
sweep_verdicts() {
  local sweep="$1" run scene floor params name script out rc bad=0 list
  shift
  list="${SWEEP_PENDING-$(grep -v '^#' "$ROOT/tests/cli/sweep_pending.txt" 2> /dev/null || true)}"
  for run in "$@"; do
    read -r scene floor params name script <<< "$run"
    [ -n "$name" ] || name="$scene"
    if grep -qxE "$name $floor( $sweep)?" <<< "$list"; then
      echo "pending: $name floor $floor $sweep (skipped)"
      continue
    fi
    out="verdict-$name-$floor-$sweep"
    set +e
    "$TOWN" --sweep-verdict "${SWEEP_REPORTS:?}/$name-$floor.$sweep" > "$out.jsonl" 2> "$out.err"
    rc=$?
    set -e
    if [ $rc -ne 0 ]; then
      echo "FAIL: $sweep sweep of $name floor $floor over all its parts (exit $rc)" >&2
      grep -E '"allowed": ?false' "$out.jsonl" | head -20 >&2 || true
      grep -E '"warning"|parts reported|no sweep report' "$out.err" | head -20 >&2 || true
      bad=1
    else
      echo "ok: $name floor $floor $sweep over all its parts"
    fi
  done
  [ $bad -eq 0 ] || fail "split sweeps found faults or stale allow entries"
}

# Let go, then take again: `let_go_and_take SCENE PARAMS [DATA]` (DATA names the data folder,
# default the scene's) reads cases from stdin, one a line,
# "SCROLL SEL X Y [FX FY]" (# starts a comment): with the strip at SCROLL a finger lets SEL go at
# screen (X, Y), having taken it at (FX, FY) when given (else where `dragnode` takes it); a line
# "tap X Y" taps there first (the role bar's button opens the bar). A first
# run lets every case go (each on the place the last one left); between the runs no
# `--check-reach` finding may name a case (each rests on the strip or in a holder with a
# finger-sized part of it reached); a second run on the same data folder takes each again from
# where it lies (`dragnode` to the screen's middle), which must leave that spot. A selector that
# several nodes match names the one the first run moved (give `#N` for the second run's take).
let_go_and_take() {
  local scene="$1" params="$2" data="data-${3:-$1}" line scroll sel x y fx fy cases=()
  printf 'wait 1\ndump start.json\n' > letgo.txt
  echo "wait 1" > take.txt
  while read -r line; do
    line="${line%%[[:space:]]#*}"
    [ "${line:0:1}" = "#" ] && continue
    read -r scroll sel x y fx fy <<< "$line"
    if [ "$scroll" = tap ]; then
      printf 'tap %s %s\nwait 1\n' "$sel" "$x" >> letgo.txt
    elif [ -n "$scroll" ]; then
      cases+=("$scroll $sel $x $y $fx $fy")
    fi
  done
  for line in "${cases[@]}"; do
    read -r scroll sel x y fx fy <<< "$line"
    if [ -n "$fy" ]; then
      printf 'scroll %s\nwait 0.5\ndrag %s %s %s %s 0.8\nwait 2\n' "$scroll" "$fx" "$fy" "$x" "$y" >> letgo.txt
    else
      printf 'scroll %s\nwait 0.5\ndragnode %s %s %s 0.5\nwait 2\n' "$scroll" "$sel" "$x" "$y" >> letgo.txt
    fi
    printf 'scroll %s\nwait 0.5\ndragnode %s 512 420 0.5\nwait 2\n' "$scroll" "$sel" >> take.txt
  done
  "$TOWN" --headless --data "$data" --enter "$scene" --params "$params" --script letgo.txt --strict \
    --dump letgo.json || fail "$scene: letting go"
  "$TOWN" --headless --data "$data" --enter "$scene" --params "$params" --check-reach > reach.jsonl ||
    { grep -E '"allowed": ?false' reach.jsonl | head -5 >&2; fail "$scene: the reach sweep after letting go"; }
  "$TOWN" --headless --data "$data" --enter "$scene" --params "$params" --script take.txt --strict \
    --dump take.json || fail "$scene: taking again"
  printf '%s\n' "${cases[@]}" > cases.txt
  python3 - start.json letgo.json take.json reach.jsonl cases.txt <<'PY' || fail "$scene: what was let go is taken again"
import json, re, sys
def load(f): return json.load(open(f))
def walk(n, path=()):
    yield n, path
    for c in n.get("children", []): yield from walk(c, path + (n.get("node"),))
def parse(sel):
    m = re.match(r"([^#@]+)(?:#\d+|@(\d+))*", sel)
    tags = re.findall(r"@(\d+)", sel)
    return m.group(1), (tags[0] if tags else "")
def spots(d, sel):
    cls, tag = parse(sel)
    return [(path, tuple(round(v) for v in n["position"])) for n, path in walk(d["nodes"])
            if n.get("node") == cls and (not tag or n.get("tag") == int(tag))]
start, letgo, take = load(sys.argv[1]), load(sys.argv[2]), load(sys.argv[3])
assert letgo["errors"] == 0 and take["errors"] == 0, (letgo["errors"], take["errors"])
findings = [json.loads(l) for l in open(sys.argv[4]) if l.strip().startswith("{")]
for line in open(sys.argv[5]):
    scroll, sel, x, y = line.split()[:4]
    cls, tag = parse(sel)
    hit = [f for f in findings if f.get("class") == cls and (not tag or f.get("tag") == int(tag))]
    assert not hit, (sel, "not reached where it rests", hit[:2])
    rest = [s for s in spots(letgo, sel) if s not in spots(start, sel)] or spots(letgo, sel)
    # A thing of its own class and tag it carries (a basket in a basket) moved with it.
    rest = [s for s in rest if cls not in s[0]] or rest
    assert len(rest) == 1, (sel, "let go at", (x, y), "matches", rest)
    path, at = rest[0]
    assert "FixedNode" not in path, (sel, "let go at", (x, y), "rests in a screen-fixed bar", path[-3:])
    assert rest[0] not in spots(take, sel), (sel, "let go at", (x, y), "rests at", at, "in", path[-1],
                                             "and a finger did not take it")
PY
}
