# What a finger lets go in the couture shop rests where a finger takes it again: the tie moved
# beside the sticker bar's button at the strip's right end comes to rest in front of the second
# display cabinet it would lie behind, and the necklace let go in the top-left corner in front
# of the mannequin. A second run takes each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take couture '{}' <<'C'
-3072 D_tie@3 990 90
-1536 D_necklace@3 60 765
C
echo "couture rests in reach: ok"
