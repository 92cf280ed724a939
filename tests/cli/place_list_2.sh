# Part 2 of 3 of the places and floors `--list` names, entered (see place_list.sh).
PLACE_PART=1 source "$(dirname "$0")/place_list.sh"
