# The sweeps over one group of places (lib.sh's sweep_runs): `sweep_group.sh TOWN ROOT GROUP
# SWEEPS [K/N]`, SWEEPS one or more of reach, putback, taps and drops separated by commas, K/N
# the part of each stretch sweep's items to try. CMake registers one test per group and sweep
# (cli_sweeps_GROUP_SWEEP), so that each stays short and ctest runs them side by side.
source "$(dirname "$0")/lib.sh"
GROUPS_="${3:?group}"
SWEEPS="${4:?sweeps}"
SWEEPS="${SWEEPS//,/ }"
[ -z "${5:-}" ] || SWEEP_PART="$5"
cd "$WORK"
for g in ${GROUPS_//,/ }; do sweep_runs "$g" > /dev/null; done
run_sweep_group ${GROUPS_//,/ }
echo "sweeps ($GROUPS_: $SWEEPS${SWEEP_PART:+, part $SWEEP_PART}): ok"
