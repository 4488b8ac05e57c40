#!/usr/bin/env bash
# Runs cases of the kit's test binaries (beside the app in the build tree) on a virtual X display, with
# a fresh home, fresh XDG folders and a private runtime folder, so that they see real X11 windows and
# write nothing of the user's. Fails when the filter selects no test or a selected test is skipped.
# Usage: kit_tests_on_virtual_display.sh <path of the app binary> <gtest filter>
set -u
binary="$1"
filter="$2"
# The kit's tests come in several binaries: the filter runs in each one that has a case it selects.
binaries=$(bash "$(dirname "$0")/kit_test_binaries.sh" "$binary" "$filter") || exit 1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
mkdir -m 700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime"
export QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1
source "$(dirname "$0")/app_on_virtual_display.sh"  # wait_until
reports=()
for tests in $binaries; do
  report="$home/report-$(basename "$tests").json"
  "$(dirname "$0")/virtual_display" "$tests" --gtest_filter="$filter" --gtest_output="json:$report" &
  runner=$!
  # A run that outlives any case by far is stuck (once seen: after every case had passed): say where each
  # of its threads waits, then end it, instead of waiting for the test's own timeout to say nothing.
  if ! wait_until 200 eval "! kill -0 $runner 2>/dev/null"; then
    echo "FAIL: $(basename "$tests") still runs after 200 s; its processes and threads:"
    for process in $(pgrep -P "$runner") $(pgrep -f -- "--gtest_output=json:$report"); do
      ps -o pid=,args= -p "$process"
      command -v gdb >/dev/null && gdb -p "$process" -batch -ex "thread apply all bt" 2>/dev/null | grep -E "^(Thread|#)"
    done
    pkill -KILL -f -- "--gtest_output=json:$report"
    kill "$runner" 2>/dev/null
    wait "$runner"
    exit 1
  fi
  wait "$runner"
  code=$?
  [ $code -eq 0 ] || exit $code
  reports+=("$report")
done
python3 - "$filter" "${reports[@]}" <<'PY'
import json, sys
reports = [json.load(open(path)) for path in sys.argv[2:]]
cases = [case for report in reports for suite in report.get("testsuites", []) for case in suite.get("testsuite", [])]
ran = [c for c in cases if c.get("result") == "COMPLETED" and c.get("status") == "RUN"]
skipped = [c["classname"] + "." + c["name"] for c in cases if c.get("result") == "SKIPPED"]
if skipped:
    sys.exit("skipped instead of run: " + ", ".join(skipped))
if not ran:
    sys.exit("the filter '%s' selected no test" % sys.argv[1])
print("%d test(s) ran" % len(ran))
PY
