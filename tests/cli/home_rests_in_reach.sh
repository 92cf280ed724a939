# What a finger lets go on the home's upper floor rests where a finger takes it again: low at the
# left end over the fourth desk, in the top-right corner at the right end over the second slide,
# and low at the right end by the slide's entrance, each on a place of its own. Before the
# ground floor was ever saved, nothing carries what goes into the entrance down: it comes out at
# the entrance's foot. A second run takes each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
home='{"nowIndex":2,"disableNewUserGuide":true}'
let_go_and_take zvhome "$home" desk <<< "0 D_clothes@1 700 3"
let_go_and_take zvhome "$home" slide <<< "-4026 D_pen_container@1 1014 758"
let_go_and_take zvhome "$home" low <<< "-4026 D_toy@32 1014 10"
let_go_and_take zvhome "$home" entrance <<< "-9000 D_clock 964 58"
echo "home rests in reach: ok"
