#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in package manager: it waits while
# another install holds the lock, gives up once the wait is over, and does
# not retry other failures.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Every package missing; sudo just runs the command.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
echo "install ok not-installed"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# apt-get fails with $FAILURE for its first $FAILURES calls, then succeeds;
# every call is logged.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$WORK/calls"
n=$(cat "$WORK/count" 2>/dev/null || echo 0)
echo $((n + 1)) >"$WORK/count"
if [ "$n" -lt "$FAILURES" ]; then
  echo "$FAILURE" >&2
  exit 100
fi
STUB
chmod +x "$work/bin/"*

failed=0
run() {   # what, failures, failure text, lock wait, expected outcome (ok, failed), expected calls (-1: any)
  rm -f "$work/calls" "$work/count"
  WORK=$work FAILURES=$2 FAILURE=$3 LOCK_WAIT=$4 LOCK_RETRY_EVERY=0.1 PATH="$work/bin:$PATH" \
    bash "$script" >"$work/out" 2>&1
  local status=$?
  local calls
  calls=$(wc -l <"$work/calls")
  local outcome=ok
  [ "$status" -eq 0 ] || outcome=failed
  if [ "$outcome" != "$5" ] || { [ "$6" -ge 0 ] && [ "$calls" -ne "$6" ]; }; then
    echo "FAIL: $1: $outcome (expected $5), $calls apt-get calls (expected $6)"
    cat "$work/out"
    failed=1
  else
    echo "ok: $1"
  fi
}

lock="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
run "lock held for a while, then free" 2 "$lock" 60 ok 4     # update ×3, install ×1
grep -q "Waiting for another package install" "$work/out" || { echo "FAIL: no word of the wait"; failed=1; }
run "lock held past the wait" 1000 "$lock" 3 failed -1
[ "$(wc -l <"$work/calls")" -ge 2 ] && grep -q "Could not get lock" "$work/out" || { echo "FAIL: gave up without trying again or saying why"; failed=1; }
run "another failure is not waited for" 1 "E: Unable to locate package libshp-dev" 60 failed 1
exit $failed
