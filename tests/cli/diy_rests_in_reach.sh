# What a finger lets go in the DIY places rests where a finger takes it again: a character from
# the role bar let go beside the restaurant's staircase rests in front of its foot, not behind
# it. A second run takes it again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take diyrestaurant '{"nowIndex":1}' <<'C'
tap 60 60                      # the role bar
-1000 R_child@2 300 300
C
echo "diy rests in reach: ok"
