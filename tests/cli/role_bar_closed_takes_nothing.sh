# While the role bar is closed (below the screen), neither it nor a character or hand it holds
# takes what is let go over it: the Christmas house's gift box (with its lid and hat) let go 3
# above the bottom edge, taken high, over an adult's hand in the bar, and the home's garment
# from the steamer dragged below the screen, each fall to the floor in view. A second run takes
# each again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take christmashouse '{"nowIndex":1}' <<'C'
0 D_giftbox@3#2 591 3 739.9 215     # the second of its look in draw order once it lies in front
C
let_go_and_take zvhome '{"nowIndex":2,"disableNewUserGuide":true}' <<'C'
0 D_clothes@52 500 -60
C
echo "closed role bar takes nothing: ok"
