# What a finger lets go in the pet shop rests where a finger takes it again: over the invisible
# walls (`S_colum` 1 to 3, which show no picture), low at the screen's edges.
# A second run takes each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take Petshop '{"nowIndex":1}' <<'C'
-1098.1 D_toy@65 700 4 493.6 33.3    # taken at its middle, let go low over the second wall
-4176 D_nailclippers@1 1014 758      # the top-right corner over the first wall
-3132 D_petheadgear@1 1014 10        # the bottom-right corner over the third wall
C
echo "petshop rests in reach: ok"
