# Part 3 of 3 of the places and floors `--list` names, entered (see place_list.sh).
PLACE_PART=2 source "$(dirname "$0")/place_list.sh"
