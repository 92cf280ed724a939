# What a finger lets go in the dormitory rests where a finger takes it again: a badge let go at
# the bottom edge below the vlogger's long desk, the strip at its right end and one screen width
# before, lies on the desk right of the swivel chair's seat, not behind it. A second run takes
# it again. The tape player carried along its bed's table and a badge let go over the other bed
# rest where a finger takes them too.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take dormitory '{"nowIndex":1}' <<'C'
-4096 D_badge@1 896 3
-4376 D_badge@1 640 3
C
# The tape player carried along its bed's table, and a badge let go over the other bed.
let_go_and_take dormitory '{"nowIndex":1}' dormitory-beds <<'C'
0 D_tape_player@1 660 600
-4000 D_badge@4 852 600
C
echo "dormitory rests in reach: ok"
