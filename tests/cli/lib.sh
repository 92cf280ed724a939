# Shared helpers of the executable checks: $TOWN is the game, $ROOT the source tree.
set -euo pipefail
TOWN="$1"
ROOT="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export TOWN_QUIET=1
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); $2" "$1"; }
