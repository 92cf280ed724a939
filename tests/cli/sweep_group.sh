# The sweeps over one group of places (lib.sh's sweep_runs): `sweep_group.sh TOWN ROOT GROUP
# SWEEPS [K/N | verdict]`, SWEEPS one or more of reach, putback, taps, drops and releases
# separated by commas (the drop and release sweeps extended, `--sweep-every-kind`), K/N the
# part of each stretch sweep's items to try (its report goes to SWEEP_REPORTS),
# `verdict` the judgement over the reports of all parts. CMake registers one test per group and
# sweep (cli_sweeps_GROUP_SWEEP[_KofN]) and, for a split sweep, one verdict test that runs after
# its parts (cli_sweeps_GROUP_SWEEP_verdict), so that each stays short and ctest runs them side
# by side.
source "$(dirname "$0")/lib.sh"
GROUPS_="${3:?group}"
SWEEPS="${4:?sweeps}"
SWEEPS="${SWEEPS//,/ }"
cd "$WORK"
for g in ${GROUPS_//,/ }; do sweep_runs "$g" > /dev/null; done
if [ "${5:-}" = verdict ]; then
  runs=()
  for g in ${GROUPS_//,/ }; do mapfile -t -O "${#runs[@]}" runs < <(sweep_runs "$g"); done
  for s in $SWEEPS; do sweep_verdicts "$s" "${runs[@]}"; done
  echo "sweep verdicts ($GROUPS_: $SWEEPS): ok"
  exit 0
fi
[ -z "${5:-}" ] || SWEEP_PART="$5"
# The drop and release sweeps let every kind go (`--sweep-every-kind`), but for the places the
# pending list names "NAME FLOOR SWEEP every-kind", which run the plain sweep until mended.
export SWEEP_EVERY_KIND="${SWEEP_EVERY_KIND:-1}"
run_sweep_group ${GROUPS_//,/ }
echo "sweeps ($GROUPS_: $SWEEPS${SWEEP_PART:+, part $SWEEP_PART}): ok"
