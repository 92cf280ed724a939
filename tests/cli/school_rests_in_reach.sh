# What a finger lets go in the school rests where a finger takes it again: the glasses let go
# in the top-right corner of the first floor over the desk. A second run takes them again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take seniorhighschool '{"nowIndex":1}' <<'C'
0 D_glasses@1 1014 758
C
echo "school rests in reach: ok"
