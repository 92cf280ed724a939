# What a finger lets go in the supermarket rests where a finger takes it again: low in the
# bottom-right corner (never below the screen's bottom edge) and at the strip's right end. A
# second run takes each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take supermarket '{"nowIndex":1}' <<'C'
-1644 D_plant@2 1014 10
C
echo "supermarket rests in reach: ok"
