# What a finger lets go in the bakery rests where a finger takes it again: the glasses let go in
# the top-left corner over the bread board rest in front of it, not behind it, and the waffle
# kettle let go low over the worktable lies on its lower shelf with half of it below the top. A
# second run takes each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take bakery '{"nowIndex":1}' <<'C'
-914 D_glasses@2 60 765
-2742 D_waffle_kettle@1 558 118
C
echo "bakery rests in reach: ok"
