#!/usr/bin/env bash
# Help and results written to a full disk (/dev/full) fail with status 1 and a message, never
# pass for done. Usage: full_output.sh VELTOOLS [VELGEN]
set -uo pipefail
veltools=$1
velgen=${2:-}
failures=0

check() {  # name, expected message part, command...
  local name=$1 part=$2
  shift 2
  local err status
  err=$("$@" 2>&1 >/dev/full)
  status=$?
  if [ "$status" -ne 1 ] || [[ "$err" != *"$part"* ]]; then
    echo "FAIL $name: status $status, message: $err"
    failures=$((failures + 1))
  else
    echo "ok   $name: $err"
  fi
}

check "veltools /?" "veltools: the help could not be written: No space left on device" "$veltools" "/?"
check "veltools -?" "veltools: the help could not be written: No space left on device" "$veltools" "-?"
check "veltools --help" "veltools: the help could not be written: No space left on device" "$veltools" --help
check "veltools --version" "veltools: the version could not be written: No space left on device" "$veltools" --version
if [ -n "$velgen" ]; then
  check "velgen --help" "velgen: the help could not be written: No space left on device" "$velgen" --help
  check "velgen roll --help" "velgen: the help could not be written: No space left on device" "$velgen" roll --help
  check "velgen --version" "velgen: the version could not be written: No space left on device" "$velgen" --version
  check "velgen item" "velgen: the output could not be written: No space left on device" "$velgen" item -n 10
fi
exit "$failures"
