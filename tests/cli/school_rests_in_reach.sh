# What a finger lets go in the school rests where a finger takes it again, as the child finds
# it once the role bar is shut: the glasses let go in the top-right corner of the first floor
# over the desk, and a baby of the role bar let go over the wall shelves with the bar still
# open, which falls to the floor beside the desk in front, not behind it. A second run takes
# them again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take seniorhighschool '{"nowIndex":1}' <<'C'
tap 60 60                      # the role bar, open while they fall
0 D_glasses@1 1014 758
0 R_baby@2 404 495.9           # over the upper shelf
C
echo "school rests in reach: ok"
